/*
 * Turns pointer events into a pressed and an inside flag, which late_update combines into a tint.
 * The pressed colour needs both flags, so sliding off a held control shows the normal colour and
 * sliding back shows the pressed one again.
 */
#include "engine/ui/selectable.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"

namespace engine::ui {

bool Selectable::is_interactable() const { return interactable && group_interactable(*object()); }

void Selectable::on_pointer_down(const PointerEventData&) {
  if (!is_interactable()) return;
  pressed_ = true;
  inside_ = true;
  set_focused_object(object());
}

void Selectable::on_pointer_up(const PointerEventData&) { pressed_ = false; }
void Selectable::on_pointer_enter(const PointerEventData&) { inside_ = true; }
void Selectable::on_pointer_exit(const PointerEventData&) { inside_ = false; }

void Selectable::late_update() {
  Graphic* g = target_graphic.get();
  if (!g) g = get_component<Graphic>();
  if (!g) return;
  g->set_tint(!is_interactable() ? disabled_color : (pressed_ && inside_) ? pressed_color : normal_color);
}

// Without this, a press cut short would still count after re-enabling.
void Selectable::on_disable() {
  pressed_ = false;
  inside_ = false;
}

}  // namespace engine::ui
