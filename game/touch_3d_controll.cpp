/*
 * Passes presses on the object's collider to handlers kept under ids. The id returned on adding is
 * what removal needs; ids start at 1 and are not reused after removal.
 */
#include "game/touch_3d_controll.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"

void Touch3D_Controll::awake() {
  collider = engine::Ref<engine::input::Collider2D>(get_component<engine::input::Collider2D>());
}

int Touch3D_Controll::add_eventClick(Handler handler) {
  const int id = next_handler_++;
  eventClick_.emplace_back(id, std::move(handler));
  return id;
}

void Touch3D_Controll::remove_eventClick(int id) {
  std::erase_if(eventClick_, [id](const auto& entry) { return entry.first == id; });
}

void Touch3D_Controll::ToggleInteraction() {
  if (collider) collider->set_enabled(!collider->enabled());
}

void Touch3D_Controll::SetInteractionState(bool state) {
  if (collider) collider->set_enabled(state);
}

void Touch3D_Controll::on_mouse_down() {
  if (engine::Runtime::current().time().scale == 0.0f) return;
  // Iterates over a copy so a handler may add or remove handlers during the call without
  // invalidating the loop.
  const auto handlers = eventClick_;
  for (const auto& [id, handler] : handlers)
    if (handler) handler(*this);
}
