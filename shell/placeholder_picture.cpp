/*
 * Computes a framed card with a hill and a sun pixel by pixel, scaling the shapes with the asked
 * size.
 */
#include "shell/placeholder_picture.hpp"

#include <algorithm>
#include <array>

using engine::render::PixelImage;

namespace {

constexpr std::array<std::uint8_t, 4> kCard{236, 232, 224, 255};
constexpr std::array<std::uint8_t, 4> kFrame{196, 188, 176, 255};
constexpr std::array<std::uint8_t, 4> kHill{170, 200, 160, 255};
constexpr std::array<std::uint8_t, 4> kSun{245, 205, 120, 255};

}  // namespace

PixelImage PlaceholderPicture(int width, int height) {
  // Smaller sizes, zero and negative ones included, become 16, so the division by width below is
  // never by zero.
  width = std::max(width, 16);
  height = std::max(height, 16);
  PixelImage image(width, height);
  image.fill(kCard);
  const int border = std::max(2, std::min(width, height) / 40);
  const int sun_x = width * 7 / 10, sun_y = height * 3 / 10, sun_r = std::min(width, height) / 9;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool frame = x < border || y < border || x >= width - border || y >= height - border;
      // A hill: a parabola over the lower half.
      const double u = (x - width * 0.35) / (width * 0.45);
      // The crest is at 35% of the width and 55% of the height; at 80% of the width u is 1 and the
      // edge has sunk to 85%.
      const bool hill = y > height * (0.55 + 0.3 * u * u);
      const int dx = x - sun_x, dy = y - sun_y;
      const bool sun = dx * dx + dy * dy <= sun_r * sun_r;
      // The first match wins, so the frame covers the hill and the hill covers the sun.
      if (frame) image.set(x, y, kFrame);
      else if (hill) image.set(x, y, kHill);
      else if (sun) image.set(x, y, kSun);
    }
  }
  return image;
}
