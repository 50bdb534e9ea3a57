#pragma once
#include <cstdint>

struct SDL_Surface;

namespace engine::render::detail {

// Blends colour (r, g, b) at alpha `a` over the rectangle of an ARGB8888 surface (already
// clipped to it), with exactly the arithmetic of SDL's software blended fill, several times faster.
void blend_fill(SDL_Surface* surface, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a);

// Blends the w×h region of ARGB8888 `source` at (sx, sy) onto `target` at (x, y) (both
// already clipped) with its per-pixel alpha times `alpha`, with exactly the arithmetic of
// SDL's software blit of an alpha-modulated texture, several times faster.
void blend_blit(const SDL_Surface* source, int sx, int sy, SDL_Surface* target, int x, int y, int w, int h,
                std::uint8_t alpha);

// Blends the w×h region of ARGB8888 `source` at (sx, sy) onto `target` at (x, y) (both
// already clipped) with its per-pixel alpha, with exactly the arithmetic of SDL's blended
// surface blit (SDL_BlitSurface), several times faster on pictures with transparent parts.
void alpha_blit(const SDL_Surface* source, int sx, int sy, SDL_Surface* target, int x, int y, int w, int h);

// Whether the blends above use AVX2 where the processor has it (the default), or SSE2 only
// (as on processors without it; for tests). Returns the setting before.
bool set_wide_blends(bool on);

}  // namespace engine::render::detail
