#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/collider2d.hpp"

namespace engine {
class Object;
namespace render {
class Camera;
}
}  // namespace engine

namespace engine::input {

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Object* object() const { return collider ? collider->object() : nullptr; }
  explicit operator bool() const { return collider != nullptr; }
};

// Enabled colliders of active objects that contain `world`, nearest first (smaller z, then
// later in scene order). `layer_mask` has one bit per object layer.
std::vector<RaycastHit2D> overlap_point_all(Vec2 world, int layer_mask = -1);
RaycastHit2D overlap_point(Vec2 world, int layer_mask = -1);

// The ray from `camera` through a screen point (pixels, top-left origin): first collider hit
// among the layers the camera sees.
RaycastHit2D raycast_from_camera(const render::Camera& camera, Vec2 screen_position);
std::vector<RaycastHit2D> raycast_all_from_camera(const render::Camera& camera, Vec2 screen_position);

}  // namespace engine::input
