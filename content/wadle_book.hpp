#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

// The wobble of a shelf item's cover in delete mode.
class WadleBook : public engine::Component {
 public:
  engine::Vec3 currentPos;
  bool isInitPos = false;

  void WadlePlay();
  void WadleStop();
};
