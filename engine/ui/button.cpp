/*
 * Keeps click handlers and runs them on a pointer click, the scene-data bindings first and then
 * the code listeners in the order they were added.
 */
#include "engine/ui/button.hpp"

#include <algorithm>

#include "engine/ui/log.hpp"

namespace engine::ui {

int Button::add_listener(std::function<void()> fn) {
  // Ids count up and are not given out again after a removal, so an old id cannot remove a later
  // listener.
  const int id = next_listener_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void Button::remove_listener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void Button::remove_all_listeners() { listeners_.clear(); }

void Button::press() {
  // Copies: a handler may change the bindings or destroy the button.
  const auto bindings = on_click;
  const auto listeners = listeners_;
  for (const auto& b : bindings) b.invoke();
  for (const auto& [id, fn] : listeners) {
    try {
      fn();
    } catch (const std::exception& e) {
      log::error("button " + (object() ? object()->name() : std::string("?")) + ": " + e.what());
    }
  }
}

void Button::on_pointer_click(const PointerEventData&) {
  // Only this path checks the button's state; a direct call to press runs the handlers regardless.
  if (!is_active_and_enabled() || !is_interactable()) return;
  press();
}

}  // namespace engine::ui
