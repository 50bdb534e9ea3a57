#pragma once

struct SDL_Window;

namespace engine::render::detail {

// Whether OpenGL in `window` could only rasterise in software: an X11 display without direct
// rendering (neither DRI3 nor DRI2: Xvfb, a remote display). Known before any GL is loaded.
bool display_lacks_gpu(SDL_Window* window);

}  // namespace engine::render::detail
