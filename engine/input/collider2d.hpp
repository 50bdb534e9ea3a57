#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::input {

// A 2D shape in its object's local space, moved, rotated and scaled with the object.
class Collider2D : public Component {
 public:
  Vec2 offset;
  // Whether the world point lies inside the shape.
  virtual bool overlap_point(Vec2 world) const = 0;
  // Axis-aligned world bounds.
  virtual Rect world_bounds() const = 0;
  // The shape's centre in world space.
  Vec3 world_center() const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool overlap_point(Vec2 world) const override;
  Rect world_bounds() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool overlap_point(Vec2 world) const override;
  Rect world_bounds() const override;
};

// Receives pointer presses on a collider of the same object (the primary pointer only;
// a UI element in front of the collider takes the press instead).
class ColliderPointerHandler {
 public:
  virtual ~ColliderPointerHandler() = default;
  virtual void on_mouse_down() {}
  virtual void on_mouse_drag() {}
  virtual void on_mouse_up() {}
  // Released over the same collider it was pressed on.
  virtual void on_mouse_up_as_button() {}
};

}  // namespace engine::input
