#include "engine/render/render_system.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_world.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/software_gl.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_memory.hpp"

namespace engine::render {

namespace {

struct ScreenPass {
  int id;
  int order;
  std::function<void(Painter&)> fn;
};

struct State {
  bool running = false;
  bool headless = true;
  bool fullscreen = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* frame = nullptr;  // headless output
  std::uint64_t generation = 0;
  Runtime* runtime = nullptr;
  int hook = 0;
  int memory_hook = 0;
  bool headless_drawing = false;  // headless frames draw anyway (as a window would)
  std::vector<ScreenPass> passes;
  std::function<bool()> screen_cover;
  int next_pass = 1;
  std::uint64_t frames = 0;
  std::uint64_t presented = 0;
  bool video_started = false;
  bool software = true;
  // The calls of the passes that drew the frame now shown (see Painter::set_fingerprint), and
  // the renderer and size they drew for; the next frame's calls.
  std::vector<DrawMark> shown_marks;
  std::uint64_t shown_setup = 0;
  bool shown_valid = false;
  // Frames still to be drawn whole after a window event: a driver may show the first frame after
  // a resize at the old size.
  int whole_frames = 0;
  std::vector<DrawMark> next_marks;
};

// Built on first use, which lets screen passes be added before start().
State& state() {
  static State s;
  return s;
}

// A zero or negative size becomes one pixel. If the renderer cannot be made, the surface is freed
// and cleared too, so a failure leaves no half-built pair behind.
bool make_headless_renderer(int width, int height) {
  State& s = state();
  s.frame = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s.frame) {
    log::error(std::string("render: cannot make the off-screen frame: ") + SDL_GetError());
    return false;
  }
  s.renderer = SDL_CreateSoftwareRenderer(s.frame);
  s.software = true;
  if (!s.renderer) {
    log::error(std::string("render: no software renderer: ") + SDL_GetError());
    SDL_FreeSurface(s.frame);
    s.frame = nullptr;
    return false;
  }
  ++s.generation;
  return true;
}

// The software renderer draws into the frame's memory, so it has to go before the surface does.
void free_headless_renderer() {
  State& s = state();
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.frame) SDL_FreeSurface(s.frame);
  s.renderer = nullptr;
  s.frame = nullptr;
  ++s.generation;
}

// Below this size the smallest targets of the 1920x1080 layout (about 90 px there) would be
// drawn under 48 px.
constexpr int kMinimumWindowWidth = 1024;
constexpr int kMinimumWindowHeight = 600;

// The program's icon from the app data ("Icon/128.png"), when it is there.
void set_window_icon(SDL_Window* window, const Config& config) {
  const std::string file = config.app_data + "/Icon/128.png";
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    log::info("no window icon: " + file);
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Whether the renderer draws through OpenGL that is itself a software rasteriser (Mesa's
// llvmpipe or softpipe, as under Xvfb or on a machine without a GPU driver). Its threads then
// redraw every frame whole and it keeps its own copy of every picture: our software drawing
// into the window's surface costs a fraction of that.
bool software_opengl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kRendererName = 0x1F01;  // GL_RENDERER
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(kRendererName) : nullptr;
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (gl.find(rasteriser) != std::string_view::npos) {
      log::info("render: OpenGL is a software rasteriser (" + std::string(gl) + "): drawing in software");
      return true;
    }
  return false;
}

bool make_window(const Config& config) {
  State& s = state();
  // Wayland names the window by this id; the menu entry of the same id gives it its icon.
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "kr.tobarin.Hangul", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::error(std::string("render: no video: ") + SDL_GetError());
    return false;
  }
  s.video_started = true;
  int w = config.screen_width, h = config.screen_height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (w > usable.w || h > usable.h)) {
    const float k = std::min(usable.w * 0.9f / static_cast<float>(w), usable.h * 0.9f / static_cast<float>(h));
    w = static_cast<int>(static_cast<float>(w) * k);
    h = static_cast<int>(static_cast<float>(h) * k);
    // Made to fit, but not below the minimum (which a desktop without a window manager
    // would not hold to).
    w = std::max(w, std::min(kMinimumWindowWidth, usable.w));
    h = std::max(h, std::min(kMinimumWindowHeight, usable.h));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow("토바린 한글 스마트 앱", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!s.window) {
    log::error(std::string("render: cannot open a window: ") + SDL_GetError());
    return false;
  }
  s.fullscreen = config.fullscreen;
  // A software renderer draws into the window's own framebuffer (X11 shared memory), not into
  // a texture SDL would upload through OpenGL at every present.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A renderer asked for by name (SDL_RENDER_DRIVER) is taken whatever it is; else a display
  // without a GPU is drawn in software from the start (no OpenGL loaded at all).
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool choose = !(asked && *asked);
  bool in_software = choose && detail::display_lacks_gpu(s.window);
  if (in_software) log::info("render: the display has no direct rendering: drawing in software");
  if (!in_software) {
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    in_software = s.renderer && choose && software_opengl(s.renderer);
    if (in_software) {
      SDL_DestroyRenderer(s.renderer);
      s.renderer = nullptr;
    }
  }
  if (in_software) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!s.renderer) {
    log::warning(std::string("render: no hardware renderer (") + SDL_GetError() + "), using the software renderer");
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!s.renderer) {
    log::error(std::string("render: no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    return false;
  }
  // After the renderer: making it may make the window again, without these.
  SDL_SetWindowMinimumSize(s.window, kMinimumWindowWidth, kMinimumWindowHeight);
  set_window_icon(s.window, config);
  if (config.hide_cursor) SDL_ShowCursor(SDL_DISABLE);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(s.renderer, &info) == 0) {
    log::info(std::string("render: window renderer ") + info.name);
    s.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  ++s.generation;
  return true;
}

// Whether the first screen camera to draw clears the whole screen with its colour (then the
// clear before it is wasted work).
bool first_camera_fills_screen(const std::vector<Camera*>& cameras, Vec2 screen) {
  // The first screen camera alone settles the answer. Cameras with a target are passed over
  // because they never touch the screen, and without any screen camera the clear is still needed.
  for (const Camera* c : cameras) {
    if (c->target()) continue;
    if (c->clear_flags != ClearFlags::solid_color) return false;
    const Rect r = c->pixel_rect();
    // The left and top edges round down and the size rounds up. On a 1280 pixel wide screen, x =
    // 0.25 with w = 1279.5 gives 0 + 1280, which counts as filling the width.
    return std::floor(r.x) <= 0 && std::floor(r.y) <= 0 && std::floor(r.x) + std::ceil(r.w) >= screen.x &&
           std::floor(r.y) + std::ceil(r.h) >= screen.y;
  }
  return false;
}

// The screen around a letterboxed camera: its background, and its ground colour below its
// ground line across the whole width (black without a camera).
void draw_bands(Painter& painter, const Camera* camera, Vec2 screen) {
  const Color sky = camera ? camera->background : Color{0, 0, 0, 1};
  painter.fill_rect({0, 0, screen.x, screen.y}, {sky.r, sky.g, sky.b, 1});
  if (!camera || camera->band_ground.a <= 0) return;
  const int top = camera->band_ground_top();
  if (static_cast<int>(screen.y) - top <= 0) return;
  const Color g = camera->band_ground;
  painter.fill_rect({0, static_cast<float>(top), screen.x, static_cast<float>(static_cast<int>(screen.y) - top)}, {g.r, g.g, g.b, 1});
}

}  // namespace

namespace detail {
SDL_Renderer* renderer() { return state().renderer; }
std::uint64_t generation() { return state().generation; }
bool software() { return state().software; }
SDL_Surface* frame_surface() {
  State& s = state();
  if (s.headless) return s.frame;
  // A software window draws into its own surface, when it has the layout of the headless
  // frame (the alpha byte may go unused): the same frame as headless.
  SDL_Surface* surface = s.software && s.window ? SDL_GetWindowSurface(s.window) : nullptr;
  const bool layout = surface && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                  surface->format->format == SDL_PIXELFORMAT_RGB888);
  return layout ? surface : nullptr;
}
}  // namespace detail

// A second start() replaces the running renderer. Loaders and hooks are installed only once a
// renderer exists, so a failed start registers nothing with the runtime.
bool start(Runtime& runtime, const Config& config) {
  State& s = state();
  if (s.running) stop();
  s.headless = config.headless;
  const bool ok = s.headless ? make_headless_renderer(config.screen_width, config.screen_height) : make_window(config);
  if (!ok) return false;
  s.running = true;
  s.frames = 0;
  s.shown_valid = false;
  install_loaders(runtime.resources());
  s.runtime = &runtime;
  // The condition is read every frame rather than once here, so set_headless_drawing() takes
  // effect without hooking again.
  s.hook = runtime.add_hook(Phase::render, [] {
    if (!state().headless || state().headless_drawing) draw_frame(true);
  });
  // Separate from the drawing hook, so texture memory gets its end of frame even in headless
  // frames that draw nothing.
  s.memory_hook = runtime.add_hook(Phase::finish, [] { texture_memory::end_frame(); });
  texture_memory::set_prefetch(!s.headless || s.headless_drawing);
  return true;
}

void stop() {
  State& s = state();
  if (!s.running) return;
  // The stored runtime may already be destroyed. Its address is only compared with the current
  // one, and hooks are removed only when both are the same.
  if (s.runtime && Runtime::exists() && &Runtime::current() == s.runtime) {
    s.runtime->remove_hook(s.hook);
    s.runtime->remove_hook(s.memory_hook);
  }
  s.runtime = nullptr;
  if (s.headless) {
    free_headless_renderer();
  } else {
    // The renderer goes before the window it draws to, and the video subsystem closes after both.
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    ++s.generation;
    if (s.video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.video_started = false;
  }
  s.running = false;
}

void set_headless_drawing(bool on) {
  State& s = state();
  s.headless_drawing = on;
  texture_memory::set_prefetch(!s.headless || on);
}

bool headless_drawing() { return state().headless_drawing; }

bool running() { return state().running; }
bool software_renderer() { return state().software; }
bool headless() { return state().headless; }

// Without a window renderer the size comes from the off-screen frame, or from the configuration
// while there is none. With a window it is the renderer's output in pixels, which can be larger
// than the window's own units on a high-density display.
Vec2 screen_size() {
  State& s = state();
  if (s.headless || !s.renderer) {
    if (s.frame) return {static_cast<float>(s.frame->w), static_cast<float>(s.frame->h)};
    return {static_cast<float>(config().screen_width), static_cast<float>(config().screen_height)};
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s.renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

int screen_width() { return static_cast<int>(screen_size().x); }
int screen_height() { return static_cast<int>(screen_size().y); }

float screen_dpi() {
  State& s = state();
  if (s.headless || !s.window) return 96;
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(s.window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
  return 96;
}

void set_fullscreen(bool on) {
  State& s = state();
  if (!s.window) return;
  SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  s.fullscreen = on;
  log::info(std::string("fullscreen ") + (on ? "on" : "off"));
}

bool fullscreen() { return state().fullscreen; }

void raise_window() {
  State& s = state();
  if (!s.window) return;
  SDL_RestoreWindow(s.window);
  SDL_RaiseWindow(s.window);
  log::info("window raised");
}

void set_screen_size(int width, int height) {
  State& s = state();
  config().screen_width = width;
  config().screen_height = height;
  if (!s.running) return;
  // The off-screen frame cannot grow in place, so renderer and surface are made anew. Their new
  // generation also keeps the old frame's marks from matching.
  if (s.headless) {
    free_headless_renderer();
    make_headless_renderer(width, height);
  } else if (s.window) {
    SDL_SetWindowSize(s.window, width, height);
  }
}

int add_screen_pass(int order, std::function<void(Painter&)> pass) {
  State& s = state();
  const int id = s.next_pass++;
  s.passes.push_back({id, order, std::move(pass)});
  // The sort is stable: passes of equal order draw in the order they were added. Adding orders 0,
  // 1000 and 0 gives ids 1, 2, 3 and draws them as 1, 3, 2.
  std::stable_sort(s.passes.begin(), s.passes.end(), [](const ScreenPass& a, const ScreenPass& b) { return a.order < b.order; });
  return id;
}

void set_screen_cover(std::function<bool()> covered) { state().screen_cover = std::move(covered); }

void remove_screen_pass(int id) {
  auto& p = state().passes;
  p.erase(std::remove_if(p.begin(), p.end(), [id](const ScreenPass& x) { return x.id == id; }), p.end());
}

namespace {

// What the next frame would draw differently from the frame already shown (the calls of
// `draw`, which draws the whole frame into the painter it is given): only that needs drawing,
// and nothing need be presented when nothing differs. Takes the frame's calls as the ones shown.
Damage frame_damage(Painter& painter, const std::function<void(Painter&, const PixelBox*)>& draw) {
  State& s = state();
  const Vec2 size = screen_size();
  const std::uint64_t setup =
      s.generation ^ (static_cast<std::uint64_t>(size.x) << 40 | static_cast<std::uint64_t>(size.y) << 20);
  s.next_marks.clear();
  painter.set_fingerprint(&s.next_marks);
  painter.set_clip(nullptr);
  draw(painter, nullptr);
  painter.set_fingerprint(nullptr);
  painter.set_clip(nullptr);
  Damage damage;
  if (s.whole_frames > 0) --s.whole_frames;
  else if (s.shown_valid && setup == s.shown_setup)
    damage = find_damage(s.shown_marks, s.next_marks, {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
  s.shown_marks.swap(s.next_marks);
  s.shown_setup = setup;
  s.shown_valid = true;
  return damage;
}

// Shows the frame drawn in the window: a software frame drawn again only in boxes updates
// only those boxes of the window.
void present_frame(const Damage& damage) {
  State& s = state();
  ++s.presented;
  if (s.software && damage.kind == Damage::Kind::boxes) {
    SDL_RenderFlush(s.renderer);
    std::vector<SDL_Rect> rects;
    for (const PixelBox& b : damage.boxes) rects.push_back({b.x, b.y, b.w, b.h});
    if (SDL_UpdateWindowSurfaceRects(s.window, rects.data(), static_cast<int>(rects.size())) == 0) return;
  }
  SDL_RenderPresent(s.renderer);
}

}  // namespace

void invalidate_frame() {
  state().shown_valid = false;
  state().whole_frames = 2;
}

void draw_frame(bool present) {
  State& s = state();
  if (!s.renderer) return;
  SDL_SetRenderTarget(s.renderer, nullptr);
  SDL_RenderSetClipRect(s.renderer, nullptr);
  const auto cameras = Camera::all_enabled();
  bool targets = false;
  for (Camera* c : cameras)
    if (c->target()) {
      detail::render_camera(*c);
      targets = true;
    }
  Painter painter(s.renderer);
  const auto passes = s.passes;  // a pass may add or remove passes
  // An opaque overlay that hides the whole screen leaves nothing of the clear and the screen
  // cameras to see.
  const bool covered = s.screen_cover && s.screen_cover();
  // Bands outside a letterboxed camera show the scene's colour: the first screen camera's
  // background, black without one.
  const Camera* band_camera = nullptr;
  for (Camera* c : cameras)
    if (!c->target() && c->clear_flags == ClearFlags::solid_color) {
      band_camera = c;
      break;
    }
  const bool bands = !first_camera_fills_screen(cameras, screen_size());
  // The whole frame, or (with `limit`) what of it lies inside the limit; into `marks` when the
  // painter takes them.
  auto draw = [&](Painter& p, const PixelBox* limit, std::vector<DrawMark>* marks) {
    p.set_limit(limit);
    if (!covered) {
      if (bands) draw_bands(p, band_camera, screen_size());
      for (Camera* c : cameras)
        if (!c->target()) detail::render_camera(*c, marks, limit);
    }
    for (const auto& pass : passes) pass.fn(p);
  };
  Damage damage;
  if (!targets) {
    // Cameras drawing into targets change them unseen: such frames are always drawn.
    damage = frame_damage(painter, [&](Painter& p, const PixelBox* limit) { draw(p, limit, &s.next_marks); });
    if (damage.kind == Damage::Kind::none) {
      ++s.frames;
      return;
    }
    // What the screen shows stays between frames only in a software frame: a presented
    // accelerated frame leaves its buffer undefined, so such a frame is drawn whole.
    if (damage.kind == Damage::Kind::boxes && !s.software) damage = Damage{};
    if (covered) s.screen_cover();  // the passes have taken this frame's cover: find it again
  } else {
    s.shown_valid = false;
  }
  // Only what changed is drawn again, box by box: the rest of the frame already shows it.
  if (damage.kind == Damage::Kind::boxes) {
    for (std::size_t i = 0; i < damage.boxes.size(); ++i) {
      if (i > 0 && covered) s.screen_cover();  // taken by the passes again
      draw(painter, &damage.boxes[i], nullptr);
    }
  } else {
    draw(painter, nullptr, nullptr);
  }
  painter.set_limit(nullptr);
  SDL_RenderSetClipRect(s.renderer, nullptr);
  if (present && s.window) {
    present_frame(damage);
    if (s.frames == 0) log::info("render: first frame");
  } else if (s.window) {
    s.shown_valid = false;  // drawn but not shown: the window still shows the frame before
  }
  ++s.frames;
}

PixelImage capture_frame() {
  State& s = state();
  if (!s.renderer) return {};
  // Dropping the stored marks forces a real drawing; otherwise an unchanged covered frame would
  // return early with nothing drawn to read.
  s.shown_valid = false;
  draw_frame(false);
  const Vec2 size = screen_size();
  PixelImage image(static_cast<int>(size.x), static_cast<int>(size.y));
  // Four bytes per pixel without row padding, matching the layout of PixelImage. A failed read
  // gives an empty image.
  if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.data().data(), image.width() * 4) != 0) {
    log::error(std::string("screenshot: ") + SDL_GetError());
    return {};
  }
  for (std::size_t i = 3; i < image.data().size(); i += 4) image.data()[i] = 255;  // the frame is opaque
  return image;
}

std::uint64_t frames_drawn() { return state().frames; }
std::uint64_t frames_presented() { return state().presented; }

}  // namespace engine::render
