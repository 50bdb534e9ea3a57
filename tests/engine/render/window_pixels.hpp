#pragma once
// What the X server shows in the app's window (Xlib stays in its own file: its macros clash).
#include "engine/render/pixel_image.hpp"

namespace test_support {

// The window's pixels now (RGBA, alpha 255); empty without an X11 window.
engine::render::PixelImage window_pixels();

}  // namespace test_support
