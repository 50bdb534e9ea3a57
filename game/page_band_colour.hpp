#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

// On a page's (or a stage's) background object: while it shows, the camera (and so the bands
// beside the 16:9 view) takes its colour; hidden, the colour it found comes back unless another
// background has taken the camera meanwhile.
class PageBandColour : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> camera;
  engine::Color colour{1, 1, 1, 1};

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  engine::Color found_{1, 1, 1, 1};
};
