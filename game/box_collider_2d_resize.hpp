#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"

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
