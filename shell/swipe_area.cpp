/*
 * Measures a finished drag along x only, from press to release: on a screen 1920 wide, 192 pixels
 * is enough.
 */
#include "shell/swipe_area.hpp"

#include "engine/device/services.hpp"

void SwipeArea::on_end_drag(const engine::ui::PointerEventData& e) {
  const float moved = e.position.x - e.press_position.x;
  const float enough = static_cast<float>(engine::device::screen_width()) * 0.1f;
  if (moved <= -enough) {
    // Runs a copy, so a binding may change the list while it is being walked.
    const auto bindings = on_swipe_left;
    for (const auto& b : bindings) b.invoke();
  } else if (moved >= enough) {
    const auto bindings = on_swipe_right;
    for (const auto& b : bindings) b.invoke();
  }
}

