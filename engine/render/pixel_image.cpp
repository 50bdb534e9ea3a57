/*
 * Keeps RGBA pixels in one tightly packed byte vector and moves them to and from picture files
 * through SDL surfaces. Encoding puts the pixels in a surface and lets SDL_image write the PNG
 * into a byte vector through a custom SDL_RWops; saving encodes first, then writes the finished
 * bytes out. Decoding checks the size in the header, has SDL_image load the picture, converts the
 * result to RGBA32 and copies it in row by row.
 */
#include "engine/render/pixel_image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/log.hpp"
#include "engine/render/image_decode.hpp"

namespace engine::render {

// Negative sides become 0, giving an empty image; the pixels start as transparent black.
PixelImage::PixelImage(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      data_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

std::array<std::uint8_t, 4> PixelImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Four bytes per pixel with no row padding: in an image 10 wide, (3, 2) starts at (2 * 10 + 3) *
  // 4 = 92.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {data_[i], data_[i + 1], data_[i + 2], data_[i + 3]};
}

void PixelImage::set(int x, int y, std::array<std::uint8_t, 4> rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  std::copy(rgba.begin(), rgba.end(), data_.begin() + static_cast<std::ptrdiff_t>(i));
}

void PixelImage::fill(std::array<std::uint8_t, 4> rgba) {
  for (std::size_t i = 0; i + 3 < data_.size(); i += 4) std::copy(rgba.begin(), rgba.end(), data_.begin() + static_cast<std::ptrdiff_t>(i));
}

namespace {

// SDL_RWops that appends what is written to a byte vector.
struct VectorWriter {
  static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(out(rw).size()); }
  static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos(rw) : size(rw);
    // Clamped at the start but not at the end: with 100 bytes written, an offset of -20 from the
    // end gives 80, while a position past the end is kept for the next write.
    pos(rw) = std::max<Sint64>(0, base + offset);
    return pos(rw);
  }
  static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  static size_t write(SDL_RWops* rw, const void* ptr, size_t sz, size_t n) {
    auto& v = out(rw);
    const size_t bytes = sz * n;
    const auto p = static_cast<size_t>(pos(rw));
    // Grows only when the write runs past the end, so seeking back overwrites bytes in place; a
    // gap left by seeking forward is filled with zeros.
    if (v.size() < p + bytes) v.resize(p + bytes);
    std::memcpy(v.data() + p, ptr, bytes);
    pos(rw) += static_cast<Sint64>(bytes);
    return n;
  }
  // Frees only the SDL_RWops: the vector and the position belong to encode_png, which still needs
  // the bytes.
  static int close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
  static std::vector<unsigned char>& out(SDL_RWops* rw) {
    return *static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  }
  static Sint64& pos(SDL_RWops* rw) { return *static_cast<Sint64*>(rw->hidden.unknown.data2); }
};

}  // namespace

std::vector<unsigned char> PixelImage::encode_png(bool keep_alpha) const {
  std::vector<unsigned char> bytes;
  if (empty()) return bytes;
  SDL_Surface* surface = nullptr;
  if (keep_alpha) {
    // The surface borrows the image's own pixels, so freeing it leaves them alone.
    surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(data_.data()), width_, height_, 32,
                                                 width_ * 4, SDL_PIXELFORMAT_RGBA32);
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (surface) {
      for (int y = 0; y < height_; ++y) {
        const std::uint8_t* src = data_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
        // The surface may pad its rows, so each row start comes from its pitch, not from width *
        // 3.
        auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x, src += 4, dst += 3) std::memcpy(dst, src, 3);
      }
    }
  }
  if (!surface) return bytes;
  Sint64 position = 0;
  SDL_RWops* rw = SDL_AllocRW();
  rw->size = VectorWriter::size;
  rw->seek = VectorWriter::seek;
  rw->read = VectorWriter::read;
  rw->write = VectorWriter::write;
  rw->close = VectorWriter::close;
  rw->hidden.unknown.data1 = &bytes;
  rw->hidden.unknown.data2 = &position;
  // The final 1 makes SDL_image close the writer, so it is not freed here; on failure the partial
  // output is dropped and the caller gets an empty vector.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    log::error(std::string("png: ") + IMG_GetError());
    bytes.clear();
  }
  SDL_FreeSurface(surface);
  return bytes;
}

bool PixelImage::save_png(const std::string& path) const {
  // Encoded before the file is opened, so a failed encoding leaves an existing file untouched.
  const auto bytes = encode_png();
  if (bytes.empty()) {
    log::error("png: nothing to write to " + path);
    return false;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
  if (!rw) {
    log::error("png: cannot write " + path + ": " + SDL_GetError());
    return false;
  }
  const bool ok = SDL_RWwrite(rw, bytes.data(), 1, bytes.size()) == bytes.size();
  SDL_RWclose(rw);
  if (!ok) log::error("png: short write to " + path);
  return ok;
}

std::optional<PixelImage> PixelImage::decode(const std::vector<unsigned char>& bytes) {
  return decode(bytes, detail::kMaxPicturePixels);
}

std::optional<PixelImage> PixelImage::decode(const std::vector<unsigned char>& bytes, long long max_pixels) {
  if (bytes.empty()) return std::nullopt;
  // PNG or JPEG only, and within the size limits, before any decoder allocates.
  int width = 0, height = 0;
  // The check that accepts the bytes also picks the loader named below.
  const bool png = detail::png_size(bytes, width, height);
  if (!png && !detail::jpeg_size(bytes, width, height)) return std::nullopt;
  if (static_cast<long long>(width) * height > max_pixels) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, png ? "PNG" : "JPG");
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  PixelImage image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Row by row because the surface's pitch may exceed width * 4, while the image's rows are
  // packed.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.data_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::array<std::uint8_t, 4> to_rgba8(const Color& c) {
  // Clamped first, then rounded to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
  auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Color from_rgba8(std::array<std::uint8_t, 4> p) { return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}; }

}  // namespace engine::render
