#pragma once
#include "engine/core/math.hpp"

namespace engine::render {

class Camera;
class Painter;

// What a camera needs to draw one item of its world.
struct DrawContext {
  Painter& painter;
  const Camera& camera;
  // World (x, y) -> output pixel.
  Vec2 to_pixels(Vec3 world) const;
};

// A component that cameras draw (sprites, lines, canvases in camera or world space).
// Items draw in increasing sorting order, then far to near (larger z first), then scene order.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual int draw_order() const = 0;
  virtual float draw_depth() const = 0;  // world z
  // Whether `camera` draws this item (layer mask, target camera).
  virtual bool visible_to(const Camera& camera) const = 0;
  virtual void draw(DrawContext& ctx) = 0;
};

}  // namespace engine::render
