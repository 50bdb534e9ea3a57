/*
 * Shrinks the parent object on screens narrower than a limit, using ratios read afresh from the
 * screen on each update. Both components look up the parent once, so a later change of parent is
 * not noticed. When the screen is no longer narrow, update returns early and the last scale stays.
 */
#include "device/screen_scale.hpp"

#include <cmath>

#include "device/screen_metrics.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace {
engine::Ref<engine::Object> parent_of(engine::Object* o) {
  // A root object yields an empty Ref, which the update methods test.
  return o->parent() ? o->parent()->ref() : engine::Ref<engine::Object>();
}
void set_uniform_scale(engine::Object& o, float k) { o.transform().scale = {k, k, k}; }
}  // namespace

// Strictly below 9:16, so a 1080x1920 screen is left alone.
bool CenterPosition_Scale::IsIPhoneX() const { return DeviceScreenAspect() < 0.5625f; }
float CenterPosition_Scale::DeviceScreenAspect() const { return ScreenMetrics::now().shortAspect(); }
bool CenterPosition_Scale::IsPotilate() const {
  const ScreenMetrics m = ScreenMetrics::now();
  return m.W < m.H;
}
float CenterPosition_Scale::CaclScaleRatio() const {
  const float r = DeviceScreenAspect() / TargetAspect();
  // Inverts ratios above 1, so the result never enlarges.
  return r >= 1.0f ? 1.0f / r : r;
}

void CenterPosition_Scale::awake() {
  objSceneParent = parent_of(object());
  screenOrientation = engine::device::screen_orientation();
  engine::log::info("ScreenOrientation:" + screenOrientation);
}

void CenterPosition_Scale::start() { engine::log::info("DeviceScreenAspect : " + FloatText(DeviceScreenAspect())); }

void CenterPosition_Scale::update() {
  if (!IsIPhoneX()) return;
  const ScreenMetrics m = ScreenMetrics::now();
  // 1125x2436 gives 0.462 / 0.5625, about 0.82.
  const float r = m.shortAspect() / 0.5625f;
  if (objSceneParent) set_uniform_scale(*objSceneParent, r);
  // r is below 1 past the check above, so this equals r. It applies only when the screen is not
  // portrait.
  if (objScaleUp && m.W >= m.H) set_uniform_scale(*objScaleUp, 1.0f - std::fabs(1.0f - r));
}

// A stricter limit than the other component's: exactly 2:1 does not count.
bool PermissionScale::IsIPhoneX() const { return ScreenMetrics::now().shortAspect() < 0.5f; }
float PermissionScale::DeviceScreenAspect() const { return ScreenMetrics::now().longAspect(); }
bool PermissionScale::IsPotilate() const {
  const ScreenMetrics m = ScreenMetrics::now();
  return m.W < m.H;
}
// The aspect here is long over short, so a longer screen gives a smaller scale.
float PermissionScale::CaclScaleRatio() const { return TargetAspect() / DeviceScreenAspect(); }

void PermissionScale::start() {
  objSceneParent = parent_of(object());
  screenOrientation = engine::device::screen_orientation();
}

void PermissionScale::update() {
  if (!IsIPhoneX() || !objSceneParent) return;
  set_uniform_scale(*objSceneParent, CaclScaleRatio());
}
