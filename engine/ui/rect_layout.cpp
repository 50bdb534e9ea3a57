/*
 * Computes rect sizes and positions from anchors, keeps them in step with object transforms, and
 * converts between element, world and screen coordinates. Sizes are worked out on demand up the
 * parent chain, while positions are stored both as an anchored position and in the transform. A
 * map in the runtime's context remembers the position last written for each object, which shows
 * which of the two has changed since. screen_corners syncs the whole canvas before projecting,
 * whereas the screen-to-element functions use the transforms as they are.
 */
#include "engine/ui/rect_layout.hpp"

#include <cmath>
#include <unordered_map>

#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

namespace {

// Transform positions the layout wrote last, to tell whether someone moved the object since.
struct Written {
  // Tells a living object from a dead one whose address has been reused, since the map is keyed by
  // raw pointer.
  std::weak_ptr<const Object> owner;
  Vec2 position;
};

using WrittenMap = std::unordered_map<const Object*, Written>;
const Context::Key kWritten{"ui.layout"};

WrittenMap& written() { return Runtime::current().context().get<WrittenMap>(kWritten); }

Vec2 parent_size(const Object& o) {
  const Object* p = o.parent();
  // Without a parent rect the size is zero, so anchors add nothing and size_delta alone is the
  // size.
  return p && p->rect() ? rect_size(*p) : Vec2{};
}

Vec2 anchor_reference(const Object& o) {
  const RectTransform& rt = *o.rect();
  const Object* p = o.parent();
  if (!p || !p->rect()) return {};
  const Rect pr = local_rect(*p);
  const Vec2 amin{pr.x + rt.anchor_min.x * pr.w, pr.y + rt.anchor_min.y * pr.h};
  const Vec2 amax{pr.x + rt.anchor_max.x * pr.w, pr.y + rt.anchor_max.y * pr.h};
  // The point in the parent's space from which anchored_position is measured: the pivot's share of
  // the way between the two anchors. A 200 wide parent with pivot 0.5 spans -100 to 100; anchors 0
  // and 1 with pivot 0.25 give x = -50.
  return {amin.x + (amax.x - amin.x) * rt.pivot.x, amin.y + (amax.y - amin.y) * rt.pivot.y};
}

// True for an outermost canvas in a screen-space mode. sync_layout fits such a canvas to the
// screen, so sync_one must leave its position alone.
bool driven_by_canvas(const Object& o) {
  const Canvas* c = o.get_component<Canvas>();
  return c && c->render_mode != RenderMode::world_space && !(o.parent() && canvas_of(*o.parent()));
}

void sync_one(WrittenMap& map, Object& o) {
  if (!o.rect() || driven_by_canvas(o)) return;
  RectTransform& rt = *o.rect();
  const Vec2 ref = anchor_reference(o);
  const Vec2 pos = o.transform().position.xy();
  auto it = map.find(&o);
  const bool known = it != map.end() && it->second.owner.lock().get() == &o;
  // A transform that differs from the last written position was moved from outside, so that move
  // wins. With a reference x of 5, moving the transform to 25 makes the anchored x 20. If only the
  // parent's size changed, the transform still matches, so the anchored position is kept and the
  // object follows its anchors. An object seen for the first time takes its place from the
  // anchored position.
  if (known && (std::fabs(pos.x - it->second.position.x) > 1e-4f || std::fabs(pos.y - it->second.position.y) > 1e-4f))
    rt.anchored_position = pos - ref;  // moved through its transform
  const Vec2 now = ref + rt.anchored_position;
  o.transform().position.x = now.x;
  o.transform().position.y = now.y;
  if (known) {
    it->second.position = now;
  } else {
    map[&o] = Written{o.weak_from_this(), now};
  }
}

void prune(WrittenMap& map) {
  // Entries of dead objects are harmless because of the owner check, so the full scan waits until
  // the map is large.
  if (map.size() < 4096) return;
  for (auto it = map.begin(); it != map.end();) it = it->second.owner.expired() ? map.erase(it) : std::next(it);
}

// Projects a world point of the canvas tree to the screen.
Vec2 project(const Canvas& canvas, const render::Camera* camera, Vec3 world) {
  // Canvas y runs up and screen y down, hence the flip. A canvas without a camera is projected in
  // the same way.
  if (canvas.render_mode == RenderMode::screen_space_overlay || !camera) return {world.x, render::screen_size().y - world.y};
  const Vec3 s = camera->world_to_screen(world);
  return {s.x, s.y};
}

}  // namespace

Vec2 rect_size(const Object& o) {
  if (!o.rect()) return {};
  const RectTransform& rt = *o.rect();
  const Vec2 ps = parent_size(o);
  // The anchor span scales with the parent and size_delta is added on top: anchors 0 to 1 in a 200
  // wide parent with a delta of -20 give 180.
  return {(rt.anchor_max.x - rt.anchor_min.x) * ps.x + rt.size_delta.x, (rt.anchor_max.y - rt.anchor_min.y) * ps.y + rt.size_delta.y};
}

Rect local_rect(const Object& o) {
  if (!o.rect()) return {};
  const Vec2 s = rect_size(o);
  return {-o.rect()->pivot.x * s.x, -o.rect()->pivot.y * s.y, s.x, s.y};
}

void set_size(Object& o, Vec2 size) {
  if (!o.rect()) o.rect() = RectTransform{};
  RectTransform& rt = *o.rect();
  const Vec2 ps = parent_size(o);
  // Solves rect_size for size_delta. With stretched anchors the size holds for the parent's
  // present size and changes when the parent does.
  rt.size_delta = {size.x - (rt.anchor_max.x - rt.anchor_min.x) * ps.x, size.y - (rt.anchor_max.y - rt.anchor_min.y) * ps.y};
}

Vec2 anchored_position(Object& o) {
  if (!o.rect()) return {};
  sync_one(written(), o);
  return o.rect()->anchored_position;
}

void set_anchored_position(Object& o, Vec2 position) {
  if (!o.rect()) o.rect() = RectTransform{};
  WrittenMap& map = written();
  sync_one(map, o);  // take in a transform move first, so this one wins
  o.rect()->anchored_position = position;
  // The transform still holds what the first sync wrote, so this one sees no outside move and
  // carries the new value into the transform at once.
  sync_one(map, o);
}

void sync_layout(Object& root) {
  WrittenMap& map = written();
  prune(map);
  // Comes before the visit because the children's anchors depend on the canvas size.
  if (auto* canvas = root.get_component<Canvas>(); canvas && driven_by_canvas(root)) canvas->fit_to_screen();
  root.visit([&map](Object& o) { sync_one(map, o); });
}

std::array<Vec3, 4> world_corners(const Object& o) {
  const Rect r = local_rect(o);
  const Affine m = o.world_matrix();
  return {m.apply({r.x, r.y, 0}), m.apply({r.x, r.y + r.h, 0}), m.apply({r.x + r.w, r.y + r.h, 0}),
          m.apply({r.x + r.w, r.y, 0})};
}

Canvas* canvas_of(const Object& o) {
  Canvas* found = nullptr;
  for (const Object* p = &o; p; p = p->parent())
    if (auto* c = p->get_component<Canvas>()) found = c;
  return found;
}

std::optional<std::array<Vec2, 4>> screen_corners(const Object& o) {
  Canvas* canvas = canvas_of(o);
  if (!canvas || !o.rect()) return std::nullopt;
  // Each call syncs the whole canvas tree, so transforms can change even though `o` is const.
  sync_layout(*canvas->object());
  const render::Camera* cam = canvas->event_camera();
  if (canvas->render_mode == RenderMode::world_space && !cam) return std::nullopt;
  const auto w = world_corners(o);
  std::array<Vec2, 4> out;
  for (std::size_t i = 0; i < 4; ++i) out[i] = project(*canvas, cam, w[i]);
  return out;
}

std::optional<Rect> screen_rect(const Object& o) {
  auto c = screen_corners(o);
  if (!c) return std::nullopt;
  // Starts with inverted bounds so the first corner replaces them. For a rotated element the
  // result is the upright box around it.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2& p : *c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vec3> screen_to_world_in_canvas(const Object& o, Vec2 screen) {
  Canvas* canvas = canvas_of(o);
  if (!canvas) return std::nullopt;
  const render::Camera* cam = canvas->event_camera();
  // Mirrors the cases in which project() flips y without a camera, so both directions agree.
  if (canvas->render_mode == RenderMode::screen_space_overlay || (!cam && canvas->render_mode == RenderMode::screen_space_camera))
    return Vec3{screen.x, render::screen_size().y - screen.y, 0};
  if (!cam) return std::nullopt;
  // The object's world z tells the camera which depth the screen point should have.
  return cam->screen_to_world(screen, o.world_position().z);
}

std::optional<Vec2> screen_to_local(const Object& o, Vec2 screen) {
  auto w = screen_to_world_in_canvas(o, screen);
  if (!w) return std::nullopt;
  // The inverse matrix undoes the object's position, rotation and scale, leaving a point relative
  // to its pivot.
  const Vec3 l = o.world_matrix().inverse().apply(*w);
  return Vec2{l.x, l.y};
}

}  // namespace engine::ui
