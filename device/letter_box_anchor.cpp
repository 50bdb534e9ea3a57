/*
 * Waits until the end of the frame, then overwrites the object's local position with an offset
 * along one axis.
 */
#include "device/letter_box_anchor.hpp"

#include "device/screen_metrics.hpp"

void LetterBoxAnchor::start() { start_routine("Attach", AttachAtEndOfFrame()); }

engine::Routine LetterBoxAnchor::AttachAtEndOfFrame() {
  co_await engine::end_of_frame;
  Attach();
}

void LetterBoxAnchor::Attach() {
  const ScreenMetrics m = ScreenMetrics::now();
  // The fraction is lost before the cast: a height of 1080 gives 5, not 5.4.
  const float h = static_cast<float>(m.H / 200);  // whole-number division
  const float w = static_cast<float>(m.W / 200);
  auto& p = transform().position;
  switch (_Direction) {
    case AnchorDirection::Top: p = {0, h, 0}; break;
    case AnchorDirection::Bottom: p = {0, -h, 0}; break;
    case AnchorDirection::Left: p = {-w, 0, 0}; break;
    case AnchorDirection::Right: p = {w, 0, 0}; break;
    // An unlisted value leaves the position untouched.
    default: break;
  }
}
