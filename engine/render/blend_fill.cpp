#include "engine/render/blend_fill.hpp"

#include <SDL.h>

namespace engine::render::detail {

namespace {

// Each byte b becomes b × (255 − a) / 255 + add[b's channel]; written byte-wise so that the
// compiler turns it into vector code (this file is built with -O3).
void blend_row(std::uint8_t* bytes, int pixels, unsigned inverse, const std::uint8_t (&add)[4]) {
  for (int i = 0; i < pixels * 4; i += 4)
    for (int c = 0; c < 4; ++c)
      bytes[i + c] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(bytes[i + c] * inverse) / 255 + add[c]);
}

}  // namespace

void blend_fill(SDL_Surface* surface, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a) {
  if (!surface || w <= 0 || h <= 0) return;
  // ARGB8888 in memory: B, G, R, A (little-endian). SDL premultiplies the colour by its alpha.
  const std::uint8_t add[4] = {static_cast<std::uint8_t>(b * a / 255), static_cast<std::uint8_t>(g * a / 255),
                               static_cast<std::uint8_t>(r * a / 255), a};
  const unsigned inverse = 255u - a;
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int row = y; row < y + h; ++row) blend_row(base + row * surface->pitch + x * 4, w, inverse, add);
}

}  // namespace engine::render::detail
