/*
 * Sets the drag threshold in pixels once, in awake; 0.5 cm at 160 dpi gives 31.49, cut to 31.
 */
#include "game/set_threshold.hpp"

#include "engine/device/services.hpp"

int SetThreshold::ThresholdPixels(float cm, float dpi, float cm_per_inch) {
  return static_cast<int>(cm * dpi / cm_per_inch);
}

void SetThreshold::awake() {
  if (!eventSystem) return;
  eventSystem->pixel_drag_threshold = ThresholdPixels(dragThresholdCM, engine::device::screen_dpi(), inchToCm);
}
