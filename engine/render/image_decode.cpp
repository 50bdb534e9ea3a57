/*
 * Turns PNG or JPEG bytes into ARGB8888 pixels, and reads picture sizes from headers without
 * decoding. decode_argb picks the path: bytes with a PNG signature go through libpng's simplified
 * API, the rest through decode_jpeg and SDL_image. Both paths check the header's size with
 * size_allowed before pixel memory is taken. Results come back through the out parameters and
 * count only when the call returns true.
 */
#include "engine/render/image_decode.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>

namespace engine::render::detail {

namespace {

// ARGB8888 as bytes in memory: B,G,R,A on little-endian machines, A,R,G,B on big-endian ones.
constexpr png_uint_32 kArgbLayout = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// The product is taken in 64 bits. 8192 x 8192 is exactly 67108864 pixels and passes; 16384 x
// 16384 passes both side tests but is refused for its 268435456 pixels.
bool size_allowed(png_uint_32 width, png_uint_32 height) {
  return width > 0 && height > 0 && width <= static_cast<png_uint_32>(kMaxPictureSide) &&
         height <= static_cast<png_uint_32>(kMaxPictureSide) &&
         static_cast<long long>(width) * static_cast<long long>(height) <= kMaxPicturePixels;
}

// A JPEG through SDL_image, converted once; its header's size is checked first.
bool decode_jpeg(const std::vector<unsigned char>& bytes, ArgbPixels& out, int& width, int& height) {
  if (!jpeg_size(bytes, width, height)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (!loaded) return false;
  // The buffer is built from the decoder's size, so that is checked as well as the header's.
  if (!size_allowed(static_cast<png_uint_32>(loaded->w), static_cast<png_uint_32>(loaded->h))) {
    SDL_FreeSurface(loaded);
    return false;
  }
  width = loaded->w;
  height = loaded->h;
  out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const bool ok = SDL_ConvertPixels(width, height, loaded->format->format, loaded->pixels, loaded->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4) == 0;
  SDL_FreeSurface(loaded);
  return ok;
}

}  // namespace

bool is_png(const std::vector<unsigned char>& bytes) {
  // The length test comes first because png_sig_cmp reads 8 bytes; it returns 0 on a match.
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool jpeg_size(const std::vector<unsigned char>& bytes, int& width, int& height) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return false;
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end, or scan data before any frame
    // The length counts its own two bytes but not the marker: FF E0 00 10 at offset 2 gives 16, so
    // the next marker is at 2 + 2 + 16 = 20.
    const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    if (length < 2 || at + 2 + length > bytes.size()) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // A length of at least 7, with the bounds test above, keeps at + 8 inside the data. Height
      // is stored before width; the bytes 04 38 read as 1080.
      if (length < 7) return false;
      const auto h = static_cast<png_uint_32>(bytes[at + 5] << 8 | bytes[at + 6]);
      const auto w = static_cast<png_uint_32>(bytes[at + 7] << 8 | bytes[at + 8]);
      if (!size_allowed(w, h)) return false;
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      return true;
    }
    at += 2 + length;
  }
  return false;
}

bool png_size(const std::vector<unsigned char>& bytes, int& width, int& height) {
  if (!is_png(bytes)) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  const bool allowed = size_allowed(image.width, image.height);
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  png_image_free(&image);
  return allowed;
}

bool decode_argb(const std::vector<unsigned char>& bytes, ArgbPixels& out, int& width, int& height) {
  if (bytes.empty()) return false;
  if (!is_png(bytes)) return decode_jpeg(bytes, out, width, height);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  if (!size_allowed(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = kArgbLayout;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // A stride of 0 means tightly packed rows, which is how out is sized.
  const bool ok = png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
  png_image_free(&image);
  // resize() left new pixels unset, so a failed read must not hand them on.
  if (!ok) out.clear();
  return ok;
}

}  // namespace engine::render::detail
