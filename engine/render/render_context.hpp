#pragma once
#include <cstdint>

struct SDL_Renderer;

namespace engine::render::detail {

// The renderer of this run (nullptr before init / after stop) and its generation, which
// changes whenever the renderer is replaced (textures made for an older one are gone).
SDL_Renderer* renderer();
std::uint64_t generation();

}  // namespace engine::render::detail
