/*
 * Checks which picture bytes the decoder refuses and which it accepts. Hand-built byte strings
 * serve as refused input, and a JPEG encoded on the spot serves as accepted input. Both go through
 * the same three steps: reading the size from the header, decoding to pixels, and building a
 * PixelImage.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image_decode.hpp"
#include "engine/render/pixel_image.hpp"

namespace {

using Bytes = std::vector<unsigned char>;
namespace detail = engine::render::detail;

// High byte first, the order JPEG uses for lengths and sizes: 8400 is 0x20D0 and gives 0x20, 0xD0.
Bytes be16(unsigned v) { return {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)}; }

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A JPEG start whose frame header claims width x height, after an application segment.
Bytes jpeg_claiming(unsigned width, unsigned height) {
  // The length counts its own two bytes but not the marker: 2 + 14 payload bytes = 16.
  const Bytes app0 = Bytes{0xFF, 0xE0} + be16(16) + Bytes{'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  // 11 = 2 length bytes + 1 precision + 2 height + 2 width + 4 for one component. Height comes
  // before width in a frame header.
  const Bytes sof0 = Bytes{0xFF, 0xC0} + be16(11) + Bytes{8} + be16(height) + be16(width) + Bytes{1, 1, 0x11, 0};
  return Bytes{0xFF, 0xD8} + app0 + sof0 + Bytes{0xFF, 0xD9};
}

// A small real JPEG, written by SDL_image.
Bytes real_jpeg(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  Bytes out(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  EXPECT_EQ(IMG_SaveJPG_RW(s, rw, 0, 90), 0) << IMG_GetError();
  // The stream position after saving is the encoded length, so it must be read before the stream
  // is closed.
  out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

TEST(PictureLimits, HeadersClaimingTooMuchOrOtherFormatsAreRefusedBeforeDecoding) {
  // The explicit length 5 keeps the NUL bytes; without it the literal would end at its first one
  // and add nothing.
  const std::string xcf = "gimp xcf " + std::string(96, '\x07') + std::string("\0\0\x1a\0N", 5);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"JPEG claiming 65535 x 65535", jpeg_claiming(65535, 65535)},
      {"JPEG claiming 20000 x 100", jpeg_claiming(20000, 100)},
      {"JPEG claiming 0 x 0", jpeg_claiming(0, 0)},
      {"JPEG cut in its header", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00}},
      {"a GIMP picture", Bytes(xcf.begin(), xcf.end())},
      {"a bitmap", Bytes{'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"nothing", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0;
    EXPECT_FALSE(detail::jpeg_size(c.bytes, w, h));
    detail::ArgbPixels pixels;
    EXPECT_FALSE(detail::decode_argb(c.bytes, pixels, w, h));
    EXPECT_TRUE(pixels.empty());
    EXPECT_FALSE(engine::render::PixelImage::decode(c.bytes).has_value());
  }
}

TEST(PictureLimits, PicturesWithinTheLimitsDecode) {
  const Bytes jpeg = real_jpeg(40, 30);
  int w = 0, h = 0;
  ASSERT_TRUE(detail::jpeg_size(jpeg, w, h));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  detail::ArgbPixels pixels;
  ASSERT_TRUE(detail::decode_argb(jpeg, pixels, w, h));
  EXPECT_EQ(pixels.size(), 40u * 30u);
  auto image = engine::render::PixelImage::decode(jpeg);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), 40);
  int jw = 0, jh = 0;
  // This header has no picture data behind it, so just the size check is tried.
  EXPECT_TRUE(detail::jpeg_size(jpeg_claiming(8400, 3920), jw, jh)) << "a clip sheet's size is allowed";
}

}  // namespace
