#include "engine/render/software_gl.hpp"

namespace engine::render::detail {

bool display_lacks_gpu(SDL_Window*) { return false; }  // the browser's WebGL is its own affair

}  // namespace engine::render::detail
