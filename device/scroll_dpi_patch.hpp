#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/event_system.hpp"

// Sets the UI drag threshold from a length in centimetres.
class ScrollDPI_Patch : public engine::Component {
 public:
  static constexpr float inchToCm = 2.54f;
  engine::Ref<engine::ui::EventSystem> eventSystem;
  float dragThresholdCM = 0.5f;
  void SetDragThreshold();

 protected:
  void awake() override { SetDragThreshold(); }
};
