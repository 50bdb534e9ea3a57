/*
 * Feeds SDL's events into the input queue and turns the primary pointer's samples into calls on 2D
 * collider handlers. One hook in the input phase does both: it pumps SDL first and then runs
 * process_queue, so an event is handled in the frame that polled it. A headless run skips the pump
 * but still works through events pushed by others. The collider that took a press is remembered
 * until the release, which links the down, drag and up calls.
 */
#include "engine/input/input_system.hpp"

#include <SDL.h>

#include "engine/core/runtime.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_state.hpp"
#include "engine/input/log.hpp"
#include "engine/input/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"

namespace engine::input {

namespace {

struct State {
  Runtime* runtime = nullptr;
  int hook = 0;
  bool pump_sdl = false;
  Ref<Collider2D> pressed;  // collider that took the current press
};

const Context::Key kState{"input"};

State& state() { return Runtime::current().context().get<State>(kState); }

// Scancodes name key positions, so the mapping does not change with the keyboard layout.
Key key_of(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::back;
    case SDL_SCANCODE_SPACE: return Key::space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::enter;
    case SDL_SCANCODE_F11: return Key::f11;
    case SDL_SCANCODE_LEFT: return Key::left;
    case SDL_SCANCODE_RIGHT: return Key::right;
    case SDL_SCANCODE_UP: return Key::up;
    case SDL_SCANCODE_DOWN: return Key::down;
    default: return Key::other;
  }
}

// Window coordinates -> output pixels (they differ on high-density displays).
Vec2 to_pixels(int x, int y) {
  SDL_Window* w = SDL_GetMouseFocus();
  if (!w) w = SDL_GetKeyboardFocus();
  int ww = 0, wh = 0;
  if (w) SDL_GetWindowSize(w, &ww, &wh);
  const Vec2 out = render::screen_size();
  // Without a window, or with an empty one, there is no scale to divide by, so the coordinates
  // pass unchanged.
  if (ww <= 0 || wh <= 0) return {static_cast<float>(x), static_cast<float>(y)};
  // In a window 800 units wide with 1600 pixels of output, x = 100 becomes 200.
  return {static_cast<float>(x) * out.x / static_cast<float>(ww), static_cast<float>(y) * out.y / static_cast<float>(wh)};
}

// A press and release of the close key, seen by the next frame as one press.
void push_close_request() {
  log::info("close request");
  push_key(Key::close, true);
  // Without this release the key would stay in keys_held and a later close request would not count
  // as a press.
  push_key(Key::close, false);
}

void pump_sdl(Runtime& runtime) {
  SDL_Event e;
  const Vec2 out = render::screen_size();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (config().kiosk) {
          push_close_request();
        } else {
          runtime.request_quit();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Only the first down of a key that is kept pressed is passed on.
        if (e.key.repeat) break;
        // Without a window manager Alt+F4 reaches the window as keys; a kiosk takes it as
        // the close request a window manager would send.
        if (config().kiosk && e.key.keysym.scancode == SDL_SCANCODE_F4 && (e.key.keysym.mod & KMOD_ALT)) {
          // The release is swallowed as well, since push_close_request has already queued both
          // halves.
          if (e.type == SDL_KEYDOWN) push_close_request();
          break;
        }
        const Key k = key_of(e.key.keysym.scancode);
        if (k == Key::f11 && e.type == SDL_KEYDOWN && !config().kiosk) render::set_fullscreen(!render::fullscreen());
        push_key(k, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also imitates a mouse from touches. The finger events below already report those, so
        // accepting both would count a touch twice, once as pointer -1.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        push_pointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerSample::Kind::down : PointerSample::Kind::up, -1,
                      to_pixels(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        push_pointer({PointerSample::Kind::move, -1, to_pixels(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const auto kind = e.type == SDL_FINGERDOWN ? PointerSample::Kind::down
                          : e.type == SDL_FINGERUP ? PointerSample::Kind::up
                                                   : PointerSample::Kind::move;
        // SDL gives finger positions as fractions of the window: 0.5 across 1080 pixels is 540.
        // The mask keeps the id from being negative, so it cannot equal the mouse's -1.
        push_pointer({kind, static_cast<int>(e.tfinger.fingerId & 0x7fffffff), {e.tfinger.x * out.x, e.tfinger.y * out.y}});
        break;
      }
      case SDL_WINDOWEVENT:
        render::invalidate_frame();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          const Vec2 s = render::screen_size();
          config().screen_width = static_cast<int>(s.x);
          config().screen_height = static_cast<int>(s.y);
        }
        break;
      default: break;
    }
  }
}

// The collider under a screen point as the front-most camera sees it.
Collider2D* collider_at(Vec2 screen) {
  auto cameras = render::Camera::all_enabled();
  // Walks from the end of the list, and goes on to the next camera when one shows the point but
  // hits no collider.
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    render::Camera* cam = *it;
    // A camera with a target does not draw to the screen, so a screen point says nothing about its
    // view.
    if (cam->target() || !cam->pixel_rect().contains(screen)) continue;
    if (auto hit = raycast_from_camera(*cam, screen)) return hit.collider;
  }
  return nullptr;
}

template <class F>
void notify(Collider2D* c, F&& f) {
  if (!c || !c->object()) return;
  for (const auto& comp : c->object()->components()) {
    if (!comp->is_active_and_enabled()) continue;
    // A handler is not itself a component; the component's class has to inherit from both. If
    // several components on the object do, each active one is called.
    if (auto* h = dynamic_cast<ColliderPointerHandler*>(comp.get())) f(*h);
  }
}

// Presses on 2D colliders, unless a UI element in front takes the pointer.
void collider_presses(const PointerSample& p) {
  if (!detail::is_primary(p)) return;
  State& s = state();
  switch (p.kind) {
    case PointerSample::Kind::down: {
      s.pressed.reset();
      // The press was forgotten just above, so the drag and release of a press on UI reach no
      // collider.
      if (is_ui_hit(p.position)) return;
      Collider2D* c = collider_at(p.position);
      s.pressed = Ref<Collider2D>(c);
      notify(c, [](ColliderPointerHandler& h) { h.on_mouse_down(); });
      break;
    }
    case PointerSample::Kind::move:
      // Goes to the pressed collider even when the pointer has left it; without a press this is
      // null and notify returns.
      notify(s.pressed.get(), [](ColliderPointerHandler& h) { h.on_mouse_drag(); });
      break;
    case PointerSample::Kind::up: {
      Collider2D* c = s.pressed.get();
      s.pressed.reset();
      notify(c, [](ColliderPointerHandler& h) { h.on_mouse_up(); });
      // on_mouse_up comes wherever the pointer is released, but the button call needs the same
      // collider in front and no UI over it. The test follows on_mouse_up, so whatever that
      // handler moved or opened counts.
      if (c && !is_ui_hit(p.position) && collider_at(p.position) == c)
        notify(c, [](ColliderPointerHandler& h) { h.on_mouse_up_as_button(); });
      break;
    }
  }
}

}  // namespace

void start(Runtime& runtime, const Config& config) {
  stop();
  State& s = runtime.context().get<State>(kState);
  s.runtime = &runtime;
  s.pump_sdl = !config.headless;
  // Drops events queued before the start, along with held keys and pointers; listeners and filters
  // stay.
  detail::reset();
  // The hook refers to the State inside the runtime's context, so it must be removed before that
  // goes.
  s.hook = runtime.add_hook(Phase::input, [&runtime, &s] {
    if (s.pump_sdl) pump_sdl(runtime);
    detail::process_queue(collider_presses);
  });
}

void stop() {
  State* s = Runtime::exists() ? Runtime::current().context().find<State>(kState) : nullptr;
  if (!s) return;
  // runtime is null once stopped, so a second stop does not remove the hook id again.
  if (s->runtime) s->runtime->remove_hook(s->hook);
  s->runtime = nullptr;
  s->pressed.reset();
}

}  // namespace engine::input
