/*
 * Start runs one fixed fitting sequence, and the subclasses change it only through the small
 * virtual functions, which awake and start consult.
 */
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

// Keeps an object at the same place relative to the design view (16:9, half-height 4),
// scaled to the actual screen width.
class CenterPosition : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> cam;
  // Top-left corner of the design view. x must be negative: start divides by -x, so zero has no
  // scale and a positive x would mirror the object.
  engine::Vec3 masterVec{-7.11f, 4.0f, 0.0f};
  // Overwritten in awake: x and y hold the corner minus the object's position, z its world depth.
  engine::Vec3 orijinVec;

 protected:
  void awake() override;
  void start() override;

  // Variant details.
  virtual bool UsesMainCameraFallback() const { return false; }
  // When false, the object is still scaled but stays where it was placed.
  virtual bool MovesObject() const { return true; }
  // Multiplies the size only; the position uses the plain screen ratio.
  virtual float ScaleFactor() const { return 1.0f; }
  virtual bool WritesLog() const { return true; }
};

class CenterPosition_Collider : public CenterPosition {
 protected:
  bool UsesMainCameraFallback() const override { return true; }
  bool WritesLog() const override { return false; }
};

class CenterPosition_Sprite : public CenterPosition {
 protected:
  bool UsesMainCameraFallback() const override { return true; }
  float ScaleFactor() const override { return 1.1115f; }
  bool WritesLog() const override { return false; }
};

class CenterPosition_Particle : public CenterPosition {
 protected:
  bool UsesMainCameraFallback() const override { return true; }
  bool MovesObject() const override { return false; }
  float ScaleFactor() const override { return 1.1115f; }
  bool WritesLog() const override { return false; }
};
