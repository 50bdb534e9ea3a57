/*
 * Waits in a routine until the object has a box collider, looking again each frame, then gives it
 * the UI rectangle's size once.
 */
#include "game/box_collider_2d_resize.hpp"

#include "engine/ui/rect_layout.hpp"

void BoxCollider2D_Resize::awake() { start_routine("find_and_size", find_and_size()); }

// Ends the wait if no collider ever appeared.
void BoxCollider2D_Resize::on_destroy() { stop_routine("find_and_size"); }

engine::Routine BoxCollider2D_Resize::find_and_size() {
  while (!(box2d = engine::Ref<engine::input::BoxCollider2D>(get_component<engine::input::BoxCollider2D>())))
    co_await engine::next_frame;
  box2d->size = engine::ui::rect_size(*object());
}
