#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

// The standard blinking highlight of a UI image: fades out and in, 0.3 s each way.
class EffectYoYo : public engine::Component {
 public:
  int boxID = 0;
  bool isDelay = true;
  engine::Ref<engine::ui::Image> currentImg;

  bool IsDelay() const { return isDelay; }
  void SetIsDelay(bool value) { isDelay = value; }

  // Shows the object and (re)starts its blink, after a random delay of up to 0.3 s if asked.
  void ResetEffect(bool delay);
  // Stops the blink, restores full opacity and sets the object active = isBool.
  void CancleTween(bool isBool);

 protected:
  void awake() override;

 private:
  void take_image();
};

// The same blink for sprite objects of the 2D world.
class EffectYoYo_Sprite : public engine::Component {
 public:
  int boxID = 0;

  void ResetEffect();
  void CancleTween();
};
