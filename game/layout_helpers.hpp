#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/ui/event_system.hpp"

// Sizes the object's box collider to its UI rectangle as soon as the collider is there.
class BoxCollider2D_Resize : public engine::Component {
 public:
  engine::Ref<engine::input::BoxCollider2D> box2d;

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  engine::Routine find_and_size();
};

// Sizes the object's box collider to its UI rectangle, centred, on start.
class ColliderSetSize : public engine::Component {
 public:
  engine::Ref<engine::input::BoxCollider2D> box2d;
  float widthCamLength = 0;
  float heightCamLength = 0;

 protected:
  void start() override;
};

// Turns the UI rectangle about the screen axis without end, one turn per `wheel_speed` s.
class Wheel_Loop : public engine::Component {
 public:
  engine::Ref<engine::Object> currentRT;  // the object, when it has a UI rectangle
  float wheel_speed = 6;

 protected:
  void awake() override;
  void start() override;
};

// The drag threshold of the UI event system given in centimetres of the screen.
class SetThreshold : public engine::Component {
 public:
  float inchToCm = 2.54f;
  engine::Ref<engine::ui::EventSystem> eventSystem;
  float dragThresholdCM = 0.5f;

  // Pixels for `cm` centimetres at `dpi` dots per inch, truncated.
  static int ThresholdPixels(float cm, float dpi, float cm_per_inch = 2.54f);

 protected:
  void awake() override;
};
