/*
 * Sizes canvases to the screen or their camera's view, draws their trees and answers what the
 * CanvasGroups above an object allow. Sizing starts from the scaler's factor, which sets both the
 * rectangle in canvas units and the scale that turns it back into pixels. Drawing syncs the layout
 * first, then walks the tree depth first, a node's graphics before its children, passing down
 * group alpha and the mask clip. The search for a screen-covering graphic repeats that walk with
 * the same tests, so a change to one must be made in the other.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_layout.hpp"

namespace engine::ui {

// For a 960x1080 screen and a 1920x1080 reference, fw is 0.5 and fh is 1: expand gives 0.5, shrink
// gives 1.
float CanvasScaler::factor_for(Vec2 screen) const {
  if (ui_scale_mode == ScaleMode::constant_pixel_size) return scale_factor > 0 ? scale_factor : 1;
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float fw = screen.x / reference_resolution.x, fh = screen.y / reference_resolution.y;
  switch (screen_match_mode) {
    case ScreenMatchMode::expand: return std::min(fw, fh);
    case ScreenMatchMode::shrink: return std::max(fw, fh);
    case ScreenMatchMode::match_width_or_height: break;
  }
  // Blending logarithms treats halving and doubling as equal steps: factors 0.5 and 2 at a match
  // of 0.5 give 1, where a plain average would give 1.25.
  const float lw = std::log2(fw), lh = std::log2(fh);
  return std::exp2(lw + (lh - lw) * match_width_or_height);
}

namespace {
// A canvas nested under another is not a root: it is neither fitted nor drawn by itself, but as
// part of the outer canvas's tree.
bool is_root_canvas(const Canvas& c) { return !(c.object()->parent() && canvas_of(*c.object()->parent())); }

// A screen canvas keeps its size whatever its parents' scale (a scene root scaled to fit).
void set_world_scale(Object& o, float k) {
  Vec3 ps{1, 1, 1};
  if (o.parent()) ps = o.parent()->lossy_scale();
  // Dividing by the parent's scale makes the world scale come out as k: 2 under a parent of 0.5
  // stores 4. A parent scale near zero counts as 1, which avoids a division by zero.
  auto safe = [](float v) { return std::fabs(v) > 1e-6f ? v : 1.0f; };
  o.transform().scale = {k / safe(ps.x), k / safe(ps.y), 1};
}
}  // namespace

render::Camera* Canvas::event_camera() const {
  if (render_mode == RenderMode::screen_space_overlay) return nullptr;
  if (render::Camera* c = world_camera.get(); c && c->is_active_and_enabled()) return c;
  if (render_mode == RenderMode::world_space) return render::Camera::main();
  return nullptr;  // a camera canvas without its camera shows as an overlay
}

float Canvas::scale_factor() const {
  const CanvasScaler* scaler = get_component<CanvasScaler>();
  Vec2 screen = render::screen_size();
  if (render_mode == RenderMode::screen_space_camera)
    if (render::Camera* cam = event_camera()) screen = {cam->pixel_rect().w, cam->pixel_rect().h};
  return scaler ? scaler->factor_for(screen) : 1;
}

// Size times scale always gives back the pixels. A 960x540 screen with factor 0.5 gets a 1920x1080
// rectangle at scale 0.5, centred on (480, 270).
void Canvas::fit_to_screen() {
  Object& o = *object();
  if (render_mode == RenderMode::world_space || !is_root_canvas(*this)) return;
  if (!o.rect()) o.rect() = RectTransform{};
  RectTransform& rt = *o.rect();
  const float sf = scale_factor();
  render::Camera* cam = render_mode == RenderMode::screen_space_camera ? event_camera() : nullptr;
  rt.anchor_min = rt.anchor_max = {0, 0};
  rt.pivot = {0.5f, 0.5f};
  o.transform().rotation = {};
  if (cam) {
    const Rect pr = cam->pixel_rect();
    rt.size_delta = {pr.w / sf, pr.h / sf};
    // World units per canvas unit: units per pixel times pixels per canvas unit.
    const float k = cam->units_per_pixel() * sf;
    const Vec3 c = cam->object()->world_position();
    o.set_world_position({c.x, c.y, c.z + plane_distance});
    set_world_scale(o, k);
  } else {
    const Vec2 screen = render::screen_size();
    rt.size_delta = {screen.x / sf, screen.y / sf};
    o.set_world_position({screen.x / 2, screen.y / 2, 0});
    set_world_scale(o, sf);
  }
  // Must follow set_world_position, because it copies the local position which that call produced.
  rt.anchored_position = o.transform().position.xy();
}

float Canvas::draw_depth() const {
  if (render_mode == RenderMode::screen_space_camera)
    if (render::Camera* cam = event_camera()) return cam->object()->world_position().z + plane_distance;
  return object()->world_position().z;
}

// Overlay canvases return false here, and so does a camera canvas without a usable camera, since
// event_camera() is then null.
bool Canvas::visible_to(const render::Camera& camera) const {
  if (!is_root_canvas(*this) || !object()->active_in_hierarchy()) return false;
  if (render_mode == RenderMode::screen_space_camera) return event_camera() == &camera;
  return render_mode == RenderMode::world_space;
}

void Canvas::draw(render::DrawContext& ctx) { draw_tree(ctx.painter, &ctx.camera); }

namespace {

std::array<Vec2, 4> corners_through(const Object& o, const Canvas& canvas, const render::Camera* cam) {
  const auto w = world_corners(o);
  std::array<Vec2, 4> out;
  const float h = render::screen_size().y;
  for (std::size_t i = 0; i < 4; ++i) {
    // Overlay world units are already pixels but y points up, so it is flipped: on a screen 1080
    // high, y 1000 becomes 80.
    if (canvas.render_mode == RenderMode::screen_space_overlay || !cam) {
      out[i] = {w[i].x, h - w[i].y};
    } else {
      const Vec3 s = cam->world_to_screen(w[i]);
      out[i] = {s.x, s.y};
    }
  }
  return out;
}

// Upright bounding box, so a rotated mask clips to its extent and not to its slanted edges.
Rect screen_box(const std::array<Vec2, 4>& c) {
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Boxes that don't overlap give size zero, not a negative one: spans 0..10 and 20..30 give width
  // max(0, 10 - 20) = 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Drawing from `from` on (everything when null): the graphics before it are passed over.
struct DrawFrom {
  const Graphic* from = nullptr;
  bool drawing = true;
};

// `clip`: the screen box the node draws into (null: the whole screen).
void draw_node(Object& o, const Canvas& canvas, const render::Camera* cam, render::Painter& painter, float alpha,
               const Rect* clip, DrawFrom& skip) {
  if (!o.active_in_hierarchy()) return;
  // alpha is this call's own copy, so the product reaches descendants but not siblings: 0.5 within
  // 0.5 draws at 0.25.
  if (const auto* g = o.get_component<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
  if (alpha <= 0) return;
  if (o.rect()) {
    for (Graphic* g : o.get_components<Graphic>()) {
      if (!g->enabled()) continue;
      // Once true it stays true for the rest of the walk, as all nodes share one DrawFrom; the
      // `from` graphic itself is drawn.
      skip.drawing = skip.drawing || g == skip.from;
      if (skip.drawing) g->draw(painter, corners_through(o, canvas, cam), alpha);
    }
  }
  Rect mask_box;
  const Rect* child_clip = clip;
  // Set up after the node's own graphics, so the mask clips only its children.
  if (const auto* m = o.get_component<RectMask2D>(); m && m->enabled() && o.rect()) {
    mask_box = screen_box(corners_through(o, canvas, cam));
    if (clip) mask_box = intersect(mask_box, *clip);
    child_clip = &mask_box;
    painter.set_clip(child_clip);
  }
  for (std::size_t i = 0; i < o.child_count(); ++i) draw_node(*o.child(i), canvas, cam, painter, alpha, child_clip, skip);
  // Puts the parent's clip back for the siblings that follow; the pointers differ only if this
  // node set a mask.
  if (child_clip != clip) painter.set_clip(clip);
}

// The last graphic of an overlay tree, in drawing order, that covers the whole screen; what a
// mask clips is never taken.
void find_cover(Object& o, const Canvas& canvas, float alpha, Vec2 screen, Graphic*& last) {
  if (!o.active_in_hierarchy()) return;
  if (const auto* g = o.get_component<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
  if (alpha <= 0) return;
  if (o.rect()) {
    // Later finds overwrite earlier ones, leaving the last in drawing order.
    for (Graphic* g : o.get_components<Graphic>())
      if (g->enabled() && g->covers_screen(corners_through(o, canvas, nullptr), alpha, screen)) last = g;
  }
  if (const auto* m = o.get_component<RectMask2D>(); m && m->enabled() && o.rect()) return;
  for (std::size_t i = 0; i < o.child_count(); ++i) find_cover(*o.child(i), canvas, alpha, screen, last);
}

}  // namespace

bool upright_rect_covers(const std::array<Vec2, 4>& c, Vec2 screen) {
  const Vec2 tl = c[1], tr = c[2], bl = c[0];
  // Screen y points down, so bl.y must exceed tl.y; rotated, mirrored and empty rectangles are
  // refused.
  if (std::fabs(tl.y - tr.y) >= 0.01f || std::fabs(tl.x - bl.x) >= 0.01f || tr.x <= tl.x || bl.y <= tl.y) return false;
  // The software renderer truncates the position and the size to whole pixels; an accelerated
  // one draws the pixels whose centres lie inside.
  if (!render::software_renderer()) return tl.x <= 0 && tl.y <= 0 && tr.x >= screen.x && bl.y >= screen.y;
  // With left 0.5 and right 1920.5, x becomes 0 and w 1920, which covers a 1920 wide screen; the
  // exact test above would refuse it.
  const int x = static_cast<int>(tl.x), y = static_cast<int>(tl.y);
  const int w = static_cast<int>(tr.x - tl.x), h = static_cast<int>(bl.y - tl.y);
  return x <= 0 && y <= 0 && x + w >= static_cast<int>(screen.x) && y + h >= static_cast<int>(screen.y);
}

Graphic* Canvas::last_screen_cover(Vec2 screen) {
  if (!object()->active_in_hierarchy()) return nullptr;
  sync_layout(*object());
  Graphic* last = nullptr;
  find_cover(*object(), *this, 1, screen, last);
  return last;
}

void Canvas::draw_tree(render::Painter& painter, const render::Camera* camera, const Graphic* from) {
  if (!object()->active_in_hierarchy()) return;
  sync_layout(*object());
  const render::Camera* cam = render_mode == RenderMode::screen_space_overlay ? nullptr : camera;
  const Rect* outer = painter.clip();
  // Copied so that the pointer handed down stays valid while masks change the painter's clip.
  const Rect outer_box = outer ? *outer : Rect{};
  DrawFrom skip{from, from == nullptr};
  draw_node(*object(), *this, cam, painter, 1, outer ? &outer_box : nullptr, skip);
}

// Starts at the object itself and climbs to the top of the hierarchy; disabled groups are skipped,
// and no groups gives 1.
float group_alpha(const Object& o) {
  float a = 1;
  for (const Object* p = &o; p; p = p->parent())
    if (const auto* g = p->get_component<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
  return a;
}

// One enabled group that refuses is enough; a group nested below it cannot allow interaction
// again.
bool group_interactable(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (const auto* g = p->get_component<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

bool group_blocks_raycasts(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (const auto* g = p->get_component<CanvasGroup>(); g && g->enabled() && !g->blocks_raycasts) return false;
  return true;
}

}  // namespace engine::ui
