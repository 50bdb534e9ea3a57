#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

// Makes its UI rectangle cover the camera view.
class AutoScaleRect : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> targetCamera;
  void UpdateScale();

 protected:
  void start() override { UpdateScale(); }
};
