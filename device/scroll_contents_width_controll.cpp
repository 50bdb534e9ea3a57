/*
 * Copies the child's width in late_update and keeps the object's own height; without an active
 * child the size stays put.
 */
#include "device/scroll_contents_width_controll.hpp"

#include "device/first_active_child.hpp"
#include "engine/ui/rect_layout.hpp"

void ScrollContentsWidth_Controll::late_update() {
  engine::Object* child = first_active_child(*object());
  if (!child) return;
  const engine::Vec2 own = engine::ui::rect_size(*object());
  engine::ui::set_size(*object(), {engine::ui::rect_size(*child).x, own.y});
}
