#pragma once
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace engine::render::detail {

// An I420 picture converted to ARGB8888 (BT.601 colours, limited range: FFmpeg's default).
void i420_to_argb(const std::uint8_t* y, int y_pitch, const std::uint8_t* u, int u_pitch, const std::uint8_t* v,
                  int v_pitch, std::uint32_t* argb, int width, int height);

// Draws the whole of the ARGB8888 `source` scaled to the rectangle `to` of the ARGB8888
// `target` (bilinear, no blending), writing only the pixels inside `clip` (target
// coordinates): drawing any part gives the same pixels there as drawing it all. False when the
// surfaces do not fit (formats, sizes).
bool scale_blit(const SDL_Surface* source, SDL_Surface* target, const SDL_Rect& to, const SDL_Rect& clip);

}  // namespace engine::render::detail
