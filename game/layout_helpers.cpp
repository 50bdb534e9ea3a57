/*
 * Applies one-time layout settings: collider sizes taken from UI rectangles, a continuous turn and
 * a drag threshold in pixels. The sizes and the threshold are computed once, so a later change of
 * rectangle or screen density is not followed.
 */
#include "game/layout_helpers.hpp"

#include "engine/device/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_layout.hpp"

void BoxCollider2D_Resize::awake() { start_routine("find_and_size", find_and_size()); }

void BoxCollider2D_Resize::on_destroy() { stop_routine("find_and_size"); }

engine::Routine BoxCollider2D_Resize::find_and_size() {
  // The collider may be added after this component, so the lookup repeats each frame until it
  // succeeds or on_destroy stops the routine.
  while (!(box2d = engine::Ref<engine::input::BoxCollider2D>(get_component<engine::input::BoxCollider2D>())))
    co_await engine::next_frame;
  box2d->size = engine::ui::rect_size(*object());
}

void ColliderSetSize::start() {
  box2d = engine::Ref<engine::input::BoxCollider2D>(get_component<engine::input::BoxCollider2D>());
  const engine::Vec2 screen = engine::render::screen_size();
  // The height test guards the division. Orthographic size 5 on a 1920 x 1080 screen gives a width
  // of 17.78 and a height of 10.
  if (const auto* camera = engine::render::Camera::main(); camera && screen.y > 0) {
    const float size = camera->orthographic_size;
    widthCamLength = size * screen.x / screen.y * 2;
    heightCamLength = size * screen.x / screen.y * screen.y / screen.x * 2;
  }
  if (!box2d) return;
  box2d->size = engine::ui::rect_size(*object());
  box2d->offset = {0, 0};
}

void Wheel_Loop::awake() {
  if (object()->rect()) currentRT = object()->ref();
}

void Wheel_Loop::start() {
  // The goal is relative to the starting angle, for example 30 to 390 degrees, so each restart
  // begins at the orientation where the last turn ended.
  const float to = transform().rotation.z + 360.0f;
  engine::tween::rotate_z(object(), to, wheel_speed).set_loop_restart(0);
}

int SetThreshold::ThresholdPixels(float cm, float dpi, float cm_per_inch) {
  // 0.5 cm at 160 dpi is 31.496, which becomes 31 pixels.
  return static_cast<int>(cm * dpi / cm_per_inch);
}

void SetThreshold::awake() {
  if (!eventSystem) return;
  eventSystem->pixel_drag_threshold = ThresholdPixels(dragThresholdCM, engine::device::screen_dpi(), inchToCm);
}
