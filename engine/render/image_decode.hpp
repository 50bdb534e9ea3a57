#pragma once
#include <cstdint>
#include <vector>

namespace engine::render::detail {

// Width and height from a PNG header (no pixels are decoded); false when the bytes are not a PNG.
bool png_size(const std::vector<unsigned char>& bytes, int& width, int& height);

// Decodes PNG or JPEG bytes into ARGB8888 pixels (one 32-bit value per pixel, rows top first),
// in a single pass straight into `out`. Safe on any thread. False when they are not a picture.
bool decode_argb(const std::vector<unsigned char>& bytes, std::vector<std::uint32_t>& out, int& width, int& height);

}  // namespace engine::render::detail
