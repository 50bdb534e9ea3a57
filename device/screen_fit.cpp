/*
 * Fits cameras, rectangles, anchors and scroll contents to the current screen. The anchor and the
 * rectangle are set once from start, and the drag threshold once from awake. The camera fit and
 * the scroll contents are looked at in every late_update; the camera acts only on a new size,
 * while the contents copy their child's size each time.
 */
#include "device/screen_fit.hpp"

#include "device/screen_metrics.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_layout.hpp"

void LetterBoxAnchor::start() { start_routine("Attach", AttachAtEndOfFrame()); }

engine::Routine LetterBoxAnchor::AttachAtEndOfFrame() {
  co_await engine::end_of_frame;
  Attach();
}

void LetterBoxAnchor::Attach() {
  const ScreenMetrics m = ScreenMetrics::now();
  // 1170 gives 5, so the object moves in whole units as the screen grows.
  const float h = static_cast<float>(m.H / 200);  // whole-number division
  const float w = static_cast<float>(m.W / 200);
  auto& p = transform().position;
  switch (_Direction) {
    case AnchorDirection::Top: p = {0, h, 0}; break;
    case AnchorDirection::Bottom: p = {0, -h, 0}; break;
    case AnchorDirection::Left: p = {-w, 0, 0}; break;
    case AnchorDirection::Right: p = {w, 0, 0}; break;
    default: break;
  }
}

void AutoScaleRect::UpdateScale() {
  engine::render::Camera* c = targetCamera ? targetCamera.get() : engine::render::Camera::main();
  if (!c) return;
  // set_size needs a rectangle to work on, so an object without one gets a default first.
  if (!object()->rect()) object()->rect() = engine::RectTransform{};
  const float height = 2 * c->orthographic_size;
  engine::ui::set_size(*object(), {height * c->aspect() * 100, height * 100});
}

void CameraControllAspect::start() { Apply(); }

void CameraControllAspect::late_update() {
  const ScreenMetrics m = ScreenMetrics::now();
  if (m.W != fittedW_ || m.H != fittedH_) Apply();
}

void CameraControllAspect::Apply() {
  engine::render::Camera* c = camera ? camera.get() : get_component<engine::render::Camera>();
  if (!c) return;
  const ScreenMetrics m = ScreenMetrics::now();
  // Recorded even when nothing can be fitted; the next real size differs and triggers the fit.
  fittedW_ = m.W;
  fittedH_ = m.H;
  if (m.W <= 0 || m.H <= 0) return;
  const float r = (static_cast<float>(m.W) / static_cast<float>(m.H)) / (widthAspect / heightAspect);
  if (r >= 1) {
    c->viewport = {(1 - 1 / r) * 0.5f, 0, 1 / r, 1};
  } else {
    // The screen is too tall here: 4:3 against 16:9 gives r = 0.75, a band 0.75 high starting at y
    // = 0.125.
    c->viewport = {0, (1 - r) * 0.5f, 1, r};
  }
}

void ScrollDPI_Patch::SetDragThreshold() {
  if (!eventSystem) return;
  // Dividing by inchToCm turns centimetres into inches. 0.5 cm at 160 dpi is 31.49 pixels, cut to
  // 31.
  eventSystem->pixel_drag_threshold = static_cast<int>(dragThresholdCM * engine::device::screen_dpi() / inchToCm);
}

namespace {
engine::Object* first_active_child(engine::Object& o) {
  for (const auto& child : o.children())
    if (child->active_self()) return child.get();
  return nullptr;
}
}  // namespace

void ScrollContentsHeight_Controll::late_update() {
  engine::Object* child = first_active_child(*object());
  // With no active child the last size stays, so the content does not collapse.
  if (!child) return;
  const engine::Vec2 own = engine::ui::rect_size(*object());
  // The width is read back and passed on because set_size takes both sides at once.
  engine::ui::set_size(*object(), {own.x, engine::ui::rect_size(*child).y});
}

void ScrollContentsWidth_Controll::late_update() {
  engine::Object* child = first_active_child(*object());
  if (!child) return;
  const engine::Vec2 own = engine::ui::rect_size(*object());
  engine::ui::set_size(*object(), {engine::ui::rect_size(*child).x, own.y});
}
