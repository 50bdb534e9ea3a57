/*
 * Builds, combines and inverts 2D affine maps whose z part is a plain added offset. Points take
 * the full map, while vectors take only the matrix part.
 */
#include "engine/core/transform.hpp"

#include <cmath>

namespace engine {

// Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), the vector (1, 0)
// becomes (0, 2). s.z is not used.
Affine Affine::from_trs(Vec3 t, float rotation_z_deg, Vec3 s) {
  const float r = rotation_z_deg * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  Affine m;
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = t.x;
  m.ty = t.y;
  m.tz = t.z;
  return m;
}

// The result applies o first and then this map, so a parent goes on the left of its child.
Affine Affine::operator*(const Affine& o) const {
  Affine m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  m.tz = tz + o.tz;
  return m;
}

Vec3 Affine::apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }

Vec2 Affine::apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

Affine Affine::inverse() const {
  const float det = a * d - b * c;
  Affine m;
  // A map flattened by a zero scale has no inverse; the identity is returned instead.
  if (std::fabs(det) < 1e-12f) return m;
  const float inv = 1.0f / det;
  m.a = d * inv;
  m.b = -b * inv;
  m.c = -c * inv;
  m.d = a * inv;
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  m.tz = -tz;
  return m;
}

}  // namespace engine
