#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sprite.hpp"

namespace engine::render {

// Draws a sprite at its object's world transform, tinted by `color` (alpha included).
class SpriteRenderer : public Component, public Drawable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flip_x = false;
  bool flip_y = false;
  int sorting_order = 0;

  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }
  // World-space axis-aligned bounds of the drawn sprite; nullopt without a sprite.
  std::optional<Rect> world_bounds() const;

  int draw_order() const override { return sorting_order; }
  float draw_depth() const override;
  bool visible_to(const Camera& camera) const override;
  void draw(DrawContext& ctx) override;
};

}  // namespace engine::render
