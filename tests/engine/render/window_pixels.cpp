/*
 * Reads the app's window back from the X server, so tests compare what is really shown and not
 * what the renderer meant to draw. Both queries get the display and window handle from SDL through
 * x11_window(), and give false or an empty picture when there is none.
 */
#include "tests/engine/render/window_pixels.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_support {

namespace {

bool x11_window(SDL_SysWMinfo& info) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  // SDL reads this version to know the struct's layout, so it must be set before the query.
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool window_viewable() {
  SDL_SysWMinfo info;
  if (!x11_window(info)) return false;
  // Waits until the server has handled the requests already sent on this connection.
  XSync(info.info.x11.display, False);
  XWindowAttributes attributes;
  return XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

engine::render::PixelImage window_pixels() {
  SDL_SysWMinfo info;
  if (!x11_window(info)) return {};
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
  Display* display = info.info.x11.display;
  XSync(display, False);
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
  if (!image) return {};
  engine::render::PixelImage out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // Each cast keeps the low eight bits: 0x336699 becomes 51, 102, 153.
      out.set(x, y, {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255});
    }
  XDestroyImage(image);
  return out;
}

}  // namespace test_support
