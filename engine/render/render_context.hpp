#pragma once
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::render::detail {

// The renderer of this run (nullptr before init / after stop) and its generation, which
// changes whenever the renderer is replaced (textures made for an older one are gone).
SDL_Renderer* renderer();
std::uint64_t generation();
// Whether the renderer draws in software (it then scales with nearest sampling: much faster).
bool software();
// The frame software drawing writes into: the headless off-screen frame, or a software
// window's own surface (nullptr with an accelerated renderer).
SDL_Surface* frame_surface();

}  // namespace engine::render::detail
