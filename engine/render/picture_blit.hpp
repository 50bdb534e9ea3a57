#pragma once
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace engine::render::detail {

// An I420 picture converted to ARGB8888 (BT.601 colours, limited range: FFmpeg's default).
void i420_to_argb(const std::uint8_t* y, int y_pitch, const std::uint8_t* u, int u_pitch, const std::uint8_t* v,
                  int v_pitch, std::uint32_t* argb, int width, int height);

// Draws the whole of the ARGB8888 `source` scaled to the rectangle `to` of the ARGB8888 (or
// XRGB8888) `target` (bilinear, no blending), writing only the pixels inside `clip` (target
// coordinates): drawing any part gives the same pixels there as drawing it all. False when the
// surfaces do not fit (formats, sizes).
bool scale_blit(const SDL_Surface* source, SDL_Surface* target, const SDL_Rect& to, const SDL_Rect& clip);

// The `region` of `source` scaled to `to` as scale_blit does, then blended onto `target` with
// its per-pixel alpha times `alpha` (as blend_blit), only inside `clip`; no copy of the whole
// scaled picture is made, and drawing any part gives the same pixels there as drawing it all.
bool scale_blend_blit(const SDL_Surface* source, const SDL_Rect& region, SDL_Surface* target, const SDL_Rect& to,
                      const SDL_Rect& clip, std::uint8_t alpha);
// Whether scale_region_blit and scale_blend_blit take these surfaces and rectangles (they
// draw nothing and answer false otherwise).
bool scale_fits(const SDL_Surface* source, const SDL_Rect& region, const SDL_Surface* target, const SDL_Rect& to);
// scale_blit of the `region` of `source`.
bool scale_region_blit(const SDL_Surface* source, const SDL_Rect& region, SDL_Surface* target, const SDL_Rect& to,
                       const SDL_Rect& clip);

}  // namespace engine::render::detail
