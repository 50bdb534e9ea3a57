/*
 * Converts a physical drag length into whole pixels for the event system.
 */
#include "device/scroll_dpi_patch.hpp"

#include "engine/device/services.hpp"

void ScrollDPI_Patch::SetDragThreshold() {
  if (!eventSystem) return;
  // The cast truncates: 0.5 cm at 160 dpi is 31.49, so 31 pixels.
  eventSystem->pixel_drag_threshold = static_cast<int>(dragThresholdCM * engine::device::screen_dpi() / inchToCm);
}
