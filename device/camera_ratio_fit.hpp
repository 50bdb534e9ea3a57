#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

// Letterbox or pillarbox a camera to a fixed width-to-height ratio (the file is named for what it
// does). A window that changes its size (the desktop) is fitted again. Fitted already when
// enabled, so the first frame drawn has the bars.
class CameraControllAspect : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> camera;
  float widthAspect = 16;
  float heightAspect = 9;

 protected:
  void on_enable() override { Apply(); }
  void start() override;
  void late_update() override;

 private:
  void Apply();
  int fittedW_ = 0, fittedH_ = 0;
};
