/*
 * Centres the largest viewport of the wanted ratio on the screen, and refits when late_update
 * finds a size other than the stored one.
 */
#include "device/camera_ratio_fit.hpp"

#include "device/screen_metrics.hpp"

void CameraControllAspect::start() { Apply(); }

void CameraControllAspect::late_update() {
  const ScreenMetrics m = ScreenMetrics::now();
  if (m.W != fittedW_ || m.H != fittedH_) Apply();
}

void CameraControllAspect::Apply() {
  engine::render::Camera* c = camera ? camera.get() : get_component<engine::render::Camera>();
  if (!c) return;
  const ScreenMetrics m = ScreenMetrics::now();
  // Stored before the zero check, so an empty screen is not retried each frame.
  fittedW_ = m.W;
  fittedH_ = m.H;
  if (m.W <= 0 || m.H <= 0) return;
  const float r = (static_cast<float>(m.W) / static_cast<float>(m.H)) / (widthAspect / heightAspect);
  if (r >= 1) {
    // 2000x900 against 16:9 gives r = 1.25: width 0.8, x 0.1.
    c->viewport = {(1 - 1 / r) * 0.5f, 0, 1 / r, 1};
  } else {
    c->viewport = {0, (1 - r) * 0.5f, 1, r};
  }
}
