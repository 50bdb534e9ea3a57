#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

// On a page's (or a stage's) background object: while it shows, the camera (and so the bands
// beside the 16:9 view) takes its colour, and its ground colour below its ground line (a fraction
// of the view's height above the bottom; alpha 0: no ground); hidden, the colours it found come
// back unless another background has taken the camera meanwhile.
class PageBandColour : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> camera;
  engine::Color colour{1, 1, 1, 1};
  engine::Color ground{0, 0, 0, 0};
  float ground_line = 0;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  engine::Color found_{1, 1, 1, 1};
  engine::Color found_ground_{0, 0, 0, 0};
  float found_line_ = 0;
};
