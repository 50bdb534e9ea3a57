#pragma once
// What the X server shows in the app's window (Xlib stays in its own file: its macros clash).
#include "engine/render/pixel_image.hpp"

namespace test_support {

// The window's pixels now (RGBA, alpha 255); empty without an X11 window.
engine::render::PixelImage window_pixels();
// Whether the X server has mapped the window (what is drawn before that is not kept).
bool window_viewable();

}  // namespace test_support
