#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/tween/tweener.hpp"
#include "engine/ui/pointer_events.hpp"

// A drawn figure that answers a tap: its sound and a little hop, one hop at a time.
class HopOnTap : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  std::string sound = "TouchSnd";  // a clip of the scene's clip list (the object tagged "AudioList")
  float height = 60;               // how high it hops, in canvas units

  void on_pointer_click(const engine::ui::PointerEventData& e) override;

 private:
  engine::tween::TweenId hop_ = 0;
  float restY_ = 0;
  bool restKnown_ = false;
};
