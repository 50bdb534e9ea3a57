/*
 * Reads a picture's width and height straight from its leading bytes: a PNG signature selects
 * fixed header offsets, and anything else goes to the JPEG parser.
 */
#include "engine/render/picture_size.hpp"

#include <cstdint>
#include <cstring>

#include "engine/render/image_decode.hpp"

namespace engine::render {
namespace {

std::uint32_t be32(const unsigned char* p) {
  // Most significant byte first: 00 00 02 80 gives 2 * 256 + 128 = 640.
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// Tests the unsigned values before the caller casts them to int; the area is multiplied as long
// long because a 32-bit product could wrap.
bool allowed(std::uint32_t width, std::uint32_t height) {
  return width > 0 && height > 0 && width <= static_cast<std::uint32_t>(detail::kMaxPictureSide) &&
         height <= static_cast<std::uint32_t>(detail::kMaxPictureSide) &&
         static_cast<long long>(width) * height <= detail::kMaxPicturePixels;
}

}  // namespace

std::optional<PictureSize> picture_size_from_head(const std::vector<unsigned char>& head) {
  if (detail::is_png(head)) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (head.size() < 24 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = be32(head.data() + 16), h = be32(head.data() + 20);
    if (!allowed(w, h)) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
  }
  int w = 0, h = 0;
  if (!detail::jpeg_size(head, w, h)) return std::nullopt;
  return PictureSize{w, h};
}

}  // namespace engine::render
