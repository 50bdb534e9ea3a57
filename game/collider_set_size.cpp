/*
 * Fits the box collider to the UI rectangle on start and records the camera's view size; the
 * collider's size does not depend on those two lengths.
 */
#include "game/collider_set_size.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/rect_layout.hpp"

void ColliderSetSize::start() {
  box2d = engine::Ref<engine::input::BoxCollider2D>(get_component<engine::input::BoxCollider2D>());
  const engine::Vec2 screen = engine::render::screen_size();
  if (const auto* camera = engine::render::Camera::main(); camera && screen.y > 0) {
    const float size = camera->orthographic_size;
    // The orthographic size is half the view height: 5 on a 1920 by 1080 screen gives a width of
    // about 17.78 and a height of 10.
    widthCamLength = size * screen.x / screen.y * 2;
    heightCamLength = size * screen.x / screen.y * screen.y / screen.x * 2;
  }
  if (!box2d) return;
  box2d->size = engine::ui::rect_size(*object());
  box2d->offset = {0, 0};
}
