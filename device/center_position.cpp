/*
 * Records the object's offset from the design corner masterVec in awake, then in start rebuilds
 * that offset from the real view corner, scaled by s. The measuring must come first, because start
 * overwrites the position.
 */
#include "device/center_position.hpp"

#include "device/screen_metrics.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

void CenterPosition::awake() {
  const engine::Vec3 p = object()->world_position();
  orijinVec = {masterVec.x - p.x, masterVec.y - p.y, p.z};
  if (!cam && UsesMainCameraFallback()) cam = engine::Ref<engine::render::Camera>(engine::render::Camera::main());
}

void CenterPosition::start() {
  if (!cam) {
    engine::log::error(object()->name() + ": CenterPosition has no camera");
    return;
  }
  const ScreenMetrics m = ScreenMetrics::now();
  const float hw = m.halfWidth(cam->orthographic_size);
  // With orthographic_size 4 on a 4:3 screen, hw is 5.33 and s is 0.75, so an object designed at x
  // = -4 lands at -3.
  const float s = hw / -masterVec.x;
  const float hh = hw * static_cast<float>(m.H) / static_cast<float>(m.W);
  if (MovesObject()) {
    const engine::Vec3 p = object()->world_position();
    object()->set_world_position({-hw - s * orijinVec.x, hh * s - s * orijinVec.y, p.z});
  }
  const float k = s * ScaleFactor();
  auto& scale = transform().scale;
  scale = {scale.x * k, scale.y * k, scale.z * k};
  if (WritesLog()) {
    engine::log::info("W:" + FloatText(hw) + "/ H:" + FloatText(hh));
    engine::log::info("sW:" + FloatText(s) + "/ sH:" + FloatText(hh / masterVec.y));
  }
}
