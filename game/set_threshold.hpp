#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/event_system.hpp"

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
