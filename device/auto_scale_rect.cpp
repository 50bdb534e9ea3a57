/*
 * Sizes the object's UI rectangle at 100 units per world unit of camera view: orthographic_size 5
 * at aspect 1.6 gives 1600 by 1000.
 */
#include "device/auto_scale_rect.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/rect_layout.hpp"

void AutoScaleRect::UpdateScale() {
  engine::render::Camera* c = targetCamera ? targetCamera.get() : engine::render::Camera::main();
  if (!c) return;
  if (!object()->rect()) object()->rect() = engine::RectTransform{};
  const float height = 2 * c->orthographic_size;
  engine::ui::set_size(*object(), {height * c->aspect() * 100, height * 100});
}
