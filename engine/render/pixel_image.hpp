#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::render {

// RGBA pixels in memory (8 bits per channel, row-major, top row first).
class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::vector<std::uint8_t>& data() { return data_; }
  const std::vector<std::uint8_t>& data() const { return data_; }

  std::array<std::uint8_t, 4> at(int x, int y) const;
  void set(int x, int y, std::array<std::uint8_t, 4> rgba);
  void fill(std::array<std::uint8_t, 4> rgba);

  // PNG encoding (SDL_image / libpng): RGBA, or 8-bit RGB dropping the alpha channel.
  std::vector<unsigned char> encode_png(bool keep_alpha = true) const;
  // Writes a PNG file; false (and a log line) on failure.
  bool save_png(const std::string& path) const;
  // Decodes PNG (or JPEG) bytes; nullopt when they are not a picture.
  static std::optional<PixelImage> decode(const std::vector<unsigned char>& bytes);
  // The same, and nullopt when the header claims more than `max_pixels` (nothing is decoded).
  static std::optional<PixelImage> decode(const std::vector<unsigned char>& bytes, long long max_pixels);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> data_;
};

// Channel helpers: 0..255 <-> 0..1.
std::array<std::uint8_t, 4> to_rgba8(const Color& c);
Color from_rgba8(std::array<std::uint8_t, 4> p);

}  // namespace engine::render
