#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

// Lets touches on nearly transparent pixels of the image go through to what lies behind.
class TouchMask : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> theButton;

  void Test();

 protected:
  void awake() override;
  void start() override;
};
