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

// x / 255 for x up to 255 × 255, without a division.
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

void blend_pixels(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
  for (int i = 0; i < pixels; ++i) {
    const std::uint32_t s = src[i], d = dst[i];
    const unsigned a = div255((s >> 24) * alpha), keep = 255 - a;
    const unsigned r = div255(((s >> 16) & 255) * a) + div255(keep * ((d >> 16) & 255));
    const unsigned g = div255(((s >> 8) & 255) * a) + div255(keep * ((d >> 8) & 255));
    const unsigned b = div255((s & 255) * a) + div255(keep * (d & 255));
    dst[i] = (a + div255(keep * (d >> 24))) << 24 | r << 16 | g << 8 | b;
  }
}

}  // namespace

void blend_blit(const SDL_Surface* source, int sx, int sy, SDL_Surface* target, int x, int y, int w, int h,
                std::uint8_t alpha) {
  if (!source || !target || w <= 0 || h <= 0) return;
  const auto* from = static_cast<const std::uint8_t*>(source->pixels);
  auto* to = static_cast<std::uint8_t*>(target->pixels);
  for (int row = 0; row < h; ++row)
    blend_pixels(reinterpret_cast<const std::uint32_t*>(from + (sy + row) * source->pitch + sx * 4),
                 reinterpret_cast<std::uint32_t*>(to + (y + row) * target->pitch + x * 4), w, alpha);
}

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
