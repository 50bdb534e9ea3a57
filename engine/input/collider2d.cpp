/*
 * Tests points against box and circle colliders and computes their world bounds. The box takes the
 * point into its object's local space, where rotation and scale have dropped out; the circle works
 * in world space with a scaled radius.
 */
#include "engine/input/collider2d.hpp"

#include <algorithm>
#include <cmath>


namespace engine::input {

Vec3 Collider2D::world_center() const { return object()->world_matrix().apply({offset.x, offset.y, 0}); }

bool BoxCollider2D::overlap_point(Vec2 world) const {
  const Vec3 local = object()->world_matrix().inverse().apply({world.x, world.y, 0});
  // Edges count as inside: with size 1 and no offset, a local x of 0.5 still hits.
  return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

Rect BoxCollider2D::world_bounds() const {
  const Affine m = object()->world_matrix();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    // The two low bits of i choose the corner: i = 1 is right and low, i = 2 left and high.
    const float sx = (i & 1) ? 0.5f : -0.5f, sy = (i & 2) ? 0.5f : -0.5f;
    const Vec3 w = m.apply({offset.x + sx * size.x, offset.y + sy * size.y, 0});
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
float world_radius(const CircleCollider2D& c) {
  const Vec3 s = c.object()->lossy_scale();
  // An uneven scale still gives a circle, sized by the larger axis; radius 0.5 at scale (2, -3)
  // becomes 1.5.
  return c.radius * std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

bool CircleCollider2D::overlap_point(Vec2 world) const {
  const Vec3 c = world_center();
  const float r = world_radius(*this);
  return (Vec2{world.x, world.y} - c.xy()).length() <= r;
}

Rect CircleCollider2D::world_bounds() const {
  const Vec3 c = world_center();
  const float r = world_radius(*this);
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace engine::input
