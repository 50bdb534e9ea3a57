#pragma once
#include "engine/core/math.hpp"

namespace engine {

// A 2D affine map (rotation about z, scale, translation) with a z offset for depth.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
  float tx = 0, ty = 0, tz = 0;

  static Affine from_trs(Vec3 t, float rotation_z_deg, Vec3 s);
  Affine operator*(const Affine& o) const;
  Vec3 apply(Vec3 p) const;
  Vec2 apply_vector(Vec2 v) const;
  Affine inverse() const;
};

// Local transform of an object; world values are derived through the parents.
struct Transform {
  Vec3 position;          // local
  Vec3 rotation;          // local euler angles in degrees; 2D drawing uses z
  Vec3 scale{1, 1, 1};    // local
};

// Layout of a UI object inside its parent rectangle (anchors and pivot are 0..1).
struct RectTransform {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position;
  Vec2 size_delta{100, 100};
};

}  // namespace engine
