#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

// Turns the UI rectangle about the screen axis without end, one turn per `wheel_speed` s.
class Wheel_Loop : public engine::Component {
 public:
  engine::Ref<engine::Object> currentRT;  // the object, when it has a UI rectangle
  float wheel_speed = 6;

 protected:
  void awake() override;
  void start() override;
};
