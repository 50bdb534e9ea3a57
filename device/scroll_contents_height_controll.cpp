/*
 * Copies the child's height in late_update and keeps the object's own width; without an active
 * child the size stays put.
 */
#include "device/scroll_contents_height_controll.hpp"

#include "device/first_active_child.hpp"
#include "engine/ui/rect_layout.hpp"

void ScrollContentsHeight_Controll::late_update() {
  engine::Object* child = first_active_child(*object());
  if (!child) return;
  const engine::Vec2 own = engine::ui::rect_size(*object());
  engine::ui::set_size(*object(), {own.x, engine::ui::rect_size(*child).y});
}
