#pragma once
// engine/render: window, renderer, cameras, sprites, textures, text and PNG files.
// Depends on engine/core; SDL2, SDL2_ttf, SDL2_image and libpng stay inside it.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/config.hpp"
#include "engine/core/math.hpp"
#include "engine/render/pixel_image.hpp"

namespace engine {
class Runtime;
}

namespace engine::render {

class Painter;

// Starts rendering: a resizable window with a hardware renderer (software fallback), or,
// headless, a software renderer into an off-screen frame of the configured screen size.
// Installs the texture and sprite loaders and the render hook. Returns false (logged) when
// no renderer can be made.
bool start(Runtime& runtime, const Config& config);
void stop();
bool running();
bool headless();
// Headless frames normally draw nothing unless pixels are wanted; with this on they draw every
// frame, as a window does (for measuring the real per-frame work).
void set_headless_drawing(bool on);
bool headless_drawing();

// Whether frames are drawn in software (headless, or a window without an accelerated
// renderer): places are then whole pixels, truncated.
bool software_renderer();

// Output size in pixels (window drawable size, or the configured screen when headless).
Vec2 screen_size();
int screen_width();
int screen_height();
// Dots per inch of the display (96 when unknown, 160 headless).
float screen_dpi();

// Window controls.
void set_fullscreen(bool fullscreen);
bool fullscreen();
// Brings the window in front of the others (and back from minimised); nothing headless.
void raise_window();
// Headless: changes the off-screen frame size (tests of other aspects).
void set_screen_size(int width, int height);

// Passes drawn over every camera each frame, in increasing order (UI overlay canvases use 0,
// dialogs and toasts should use 1000). Returns an id for remove_screen_pass.
int add_screen_pass(int order, std::function<void(Painter&)> pass);
void remove_screen_pass(int id);
// Software drawing: asked before each frame whether the screen passes will paint the whole
// screen opaquely; then the clear and the screen cameras are skipped (nothing of them would show).
void set_screen_cover(std::function<bool()> covered);

// Draws the current frame now and returns its pixels (screenshots).
PixelImage capture_frame();
// Draws the current frame (window mode also presents it). A frame whose screen passes cover
// the screen and would draw just what it shows already is neither drawn nor presented again.
void draw_frame(bool present);
// The shown frame may be lost or stale (window exposed or resized): the next frames are drawn whole.
void invalidate_frame();
// Frames drawn so far (tests), those skipped as unchanged included; and frames shown in the window.
std::uint64_t frames_drawn();
std::uint64_t frames_presented();

}  // namespace engine::render
