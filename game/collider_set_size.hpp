#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"

// Sizes the object's box collider to its UI rectangle, centred, on start.
class ColliderSetSize : public engine::Component {
 public:
  engine::Ref<engine::input::BoxCollider2D> box2d;
  float widthCamLength = 0;
  float heightCamLength = 0;

 protected:
  void start() override;
};
