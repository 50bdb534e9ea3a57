/*
 * Connects the UI to input, render and automation by installing hooks for hit testing, pointer
 * handling, overlay drawing and object rects, and removes them again. A hit test lays out the root
 * canvases, walks them front to back and tests each one's graphics in reverse tree order. Overlay
 * drawing takes two steps: find_screen_cover notes a graphic that hides the screen, then
 * draw_overlays starts from its canvas. The state lives in the runtime's context, and the drawing
 * hooks do nothing when it is absent.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/automation/server.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/input/input.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/automation_commands.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_pipeline.hpp"
#include "engine/ui/rect_layout.hpp"

namespace engine::ui {

namespace {

// Not copyable, because each copy's destructor would remove the same hooks.
struct State {
  bool running = false;
  int listener = 0;
  int pass = 0;
  // This frame's overlay graphic that covers the screen (found before the cameras draw).
  const Canvas* cover_canvas = nullptr;
  // Both cover pointers are borrowed. They are meant to last from find_screen_cover to the next
  // draw_overlays, which clears them.
  const Graphic* cover = nullptr;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  // Gone with its runtime while running: what it added to input, render and automation goes too.
  ~State() { unhook(); }
  void unhook();
};

const Context::Key kState{"ui"};

State* current_state() { return Runtime::exists() ? Runtime::current().context().find<State>(kState) : nullptr; }

// Keeps an enabled canvas only if canvas_of gives that same canvas for its object. Whether the
// object is active is left to the callers to test.
std::vector<Canvas*> root_canvases() {
  std::vector<Canvas*> out;
  if (!Runtime::exists()) return out;
  Runtime::current().for_each_object([&](Object& o) {
    for (Canvas* c : o.get_components<Canvas>())
      if (c->enabled() && canvas_of(o) == c) out.push_back(c);
  });
  return out;
}

// Front-most first: overlays (higher sorting order first, later ones first), then canvases
// seen through cameras (front camera first, then sorting order, then nearer).
std::vector<Canvas*> canvases_front_to_back() {
  auto all = root_canvases();
  // The stable sort keeps the order of equal keys, so reversing first puts later canvases in front
  // on a tie.
  std::reverse(all.begin(), all.end());
  auto key = [](const Canvas* c) {
    const bool overlay = c->render_mode == RenderMode::screen_space_overlay || !c->event_camera();
    const render::Camera* cam = c->event_camera();
    // Smaller keys are nearer the front, hence the minus signs: sorting order 5 becomes -5 and
    // comes before 0, and a camera of depth 2 comes before one of depth 0. Overlays all get depth
    // 0 so that only their sorting order counts.
    return std::make_tuple(overlay ? 0 : 1, overlay ? 0.0f : -(cam ? cam->depth : 0.0f), -c->sorting_order,
                           c->object()->world_position().z);
  };
  std::stable_sort(all.begin(), all.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
  return all;
}

// Lists a parent before its children, so reading the result backwards gives the topmost first. A
// group that lets raycasts through drops its whole subtree, whatever the groups below it say.
void collect_hit_targets(Object& o, std::vector<Graphic*>& out) {
  if (!o.active_in_hierarchy()) return;
  if (const auto* g = o.get_component<CanvasGroup>(); g && g->enabled() && !g->blocks_raycasts) return;
  if (o.rect())
    for (Graphic* g : o.get_components<Graphic>())
      if (g->enabled() && g->raycast_target) out.push_back(g);
  for (std::size_t i = 0; i < o.child_count(); ++i) collect_hit_targets(*o.child(i), out);
}

// Overlay canvases in drawing order.
std::vector<Canvas*> overlay_canvases() {
  auto all = root_canvases();
  std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) { return a->sorting_order < b->sorting_order; });
  std::erase_if(all, [](const Canvas* c) {
    // A screen_space_camera canvas without a camera is drawn as an overlay; other modes without
    // one are left out.
    const bool overlay = c->render_mode == RenderMode::screen_space_overlay ||
                         (c->render_mode == RenderMode::screen_space_camera && !c->event_camera());
    return !overlay || !c->object()->active_in_hierarchy();
  });
  return all;
}

// Finds the last overlay graphic that hides the whole screen: nothing drawn before it shows.
bool find_screen_cover() {
  State* running = current_state();
  if (!running) return false;
  State& s = *running;
  s.cover_canvas = nullptr;
  s.cover = nullptr;
  const Vec2 screen = render::screen_size();
  // No early exit: a later canvas draws on top, so the last match has to win.
  for (Canvas* c : overlay_canvases())
    if (const Graphic* g = c->last_screen_cover(screen)) {
      s.cover_canvas = c;
      s.cover = g;
    }
  return s.cover != nullptr;
}

void draw_overlays(render::Painter& painter) {
  State* running = current_state();
  if (!running) return;
  State& s = *running;
  // Taken and cleared before drawing, so that a pointer from this frame is not used in a later
  // one. The canvas is only compared by address until it is found in the fresh list.
  const Canvas* cover_canvas = s.cover_canvas;
  const Graphic* cover = s.cover;
  s.cover_canvas = nullptr;
  s.cover = nullptr;
  auto all = overlay_canvases();
  auto first = all.begin();
  if (cover_canvas) first = std::find(all.begin(), all.end(), cover_canvas);
  if (first == all.end()) first = all.begin(), cover = nullptr;  // gone since: draw everything
  for (auto it = first; it != all.end(); ++it) (*it)->draw_tree(painter, nullptr, *it == cover_canvas ? cover : nullptr);
}

std::optional<Rect> project_world_bounds(const Object& o, Rect b) {
  const render::Camera* cam = nullptr;
  auto cams = render::Camera::all_enabled();
  // Searches from the back of the list for a camera that draws to the screen, not to a target, and
  // sees the object's layer.
  for (auto it = cams.rbegin(); it != cams.rend(); ++it)
    if (!(*it)->target() && (*it)->layer_visible(o.layer())) {
      cam = *it;
      break;
    }
  if (!cam) return std::nullopt;
  // World y grows upwards and screen y downwards, so the upper left corner is at b.y + b.h. At 100
  // pixels per unit, bounds 2 wide and 1 high give a rect of 200 by 100.
  const Vec3 a = cam->world_to_screen({b.x, b.y + b.h, 0}), c = cam->world_to_screen({b.x + b.w, b.y, 0});
  return Rect{a.x, a.y, c.x - a.x, c.y - a.y};
}

}  // namespace

std::vector<UiHit> raycast(Vec2 pos) {
  std::vector<UiHit> hits;
  // Positions are read from the layout, so it has to be current before any rect is tested.
  sync_all_layouts();
  for (Canvas* canvas : canvases_front_to_back()) {
    if (!canvas->object()->active_in_hierarchy()) continue;
    if (render::Camera* cam = canvas->event_camera(); cam && !cam->pixel_rect().contains(pos)) continue;
    std::vector<Graphic*> targets;
    collect_hit_targets(*canvas->object(), targets);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
      Graphic* g = *it;
      auto local = screen_to_local(*g->object(), pos);
      if (!local) continue;
      const Rect r = local_rect(*g->object());
      // Rejecting empty rects here also protects the divisions in the next step, which hand hit_at
      // the point as fractions of the rect.
      if (r.w <= 0 || r.h <= 0 || !r.contains(*local)) continue;
      if (!g->hit_at({(local->x - r.x) / r.w, (local->y - r.y) / r.h})) continue;
      hits.push_back({g, g->object()});
    }
  }
  return hits;
}

bool is_ui_hit(Vec2 pos) { return !raycast(pos).empty(); }

void sync_all_layouts() {
  for (Canvas* c : root_canvases()) sync_layout(*c->object());
}

std::optional<Rect> object_screen_rect(Object& o) {
  if (o.rect() && canvas_of(o)) {
    sync_layout(*canvas_of(o)->object());
    return screen_rect(o);
  }
  // A sprite without bounds falls through to the collider.
  if (auto* sr = o.get_component<render::SpriteRenderer>())
    if (auto b = sr->world_bounds()) return project_world_bounds(o, *b);
  if (auto* col = o.get_component<input::Collider2D>()) return project_world_bounds(o, col->world_bounds());
  return std::nullopt;
}

void State::unhook() {
  // Makes a second call harmless: stop and the destructor may both get here.
  if (!running) return;
  input::remove_pointer_listener(listener);
  input::set_ui_hit_test(nullptr);
  render::remove_screen_pass(pass);
  render::set_screen_cover(nullptr);
  automation::set_rect_provider(nullptr);
  running = false;
}

void start(Runtime& runtime, const Config& config) {
  // Removes the hooks of an earlier start, which would otherwise be installed twice.
  stop();
  (void)config;
  automation::set_rect_provider(object_screen_rect);
  add_automation_commands(runtime);
  // Made after the automation state, so it goes first and still finds it.
  State& s = runtime.context().get<State>(kState);
  detail::reset_pointers();
  input::set_ui_hit_test(is_ui_hit);
  s.listener = input::add_pointer_listener(detail::handle_pointer);
  s.pass = render::add_screen_pass(0, draw_overlays);
  render::set_screen_cover(find_screen_cover);
  // Until this is set, stop and unhook leave the hooks alone.
  s.running = true;
}

void stop() {
  State* s = current_state();
  if (!s || !s->running) return;
  s->unhook();
  detail::reset_pointers();
}

}  // namespace engine::ui
