/*
 * Reports an X11 display that offers neither DRI3 nor DRI2, the extensions that give clients
 * direct rendering; a missing window or another window system yields false.
 */
#include "engine/render/software_gl.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine::render::detail {

bool display_lacks_gpu(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  int opcode = 0, event = 0, error = 0;
  Display* display = info.info.x11.display;
  return !XQueryExtension(display, "DRI3", &opcode, &event, &error) && !XQueryExtension(display, "DRI2", &opcode, &event, &error);
}

}  // namespace engine::render::detail
