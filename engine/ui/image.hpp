#pragma once
#include <memory>

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

enum class ImageType { simple = 0, sliced = 1, tiled = 2, filled = 3 };
enum class FillMethod { horizontal = 0, vertical = 1, radial90 = 2, radial180 = 3, radial360 = 4 };

// A sprite stretched over the rect. Filled images show `fill_amount` (0..1) of the sprite:
// horizontal from the left (origin 0) or right (1), vertical from the bottom (0) or top (1),
// radial360 around the centre starting at the bottom (0), right (1), top (2) or left (3).
class Image : public Graphic {
 public:
  std::shared_ptr<render::Sprite> sprite;
  ImageType type = ImageType::simple;
  FillMethod fill_method = FillMethod::radial360;
  int fill_origin = 0;
  float fill_amount = 1;
  bool fill_clockwise = true;
  bool preserve_aspect = false;
  // Pointer hits where the sprite's alpha is below this pass through (0: whole rect).
  float alpha_hit_test_minimum_threshold = 0;

  // Rect size = the sprite's pixel size (scaled by its pixels per unit against 100).
  void set_native_size();
  void set_sprite(std::shared_ptr<render::Sprite> s) { sprite = std::move(s); }

  void draw(render::Painter& painter, const std::array<Vec2, 4>& corners, float alpha) override;
  bool covers_screen(const std::array<Vec2, 4>& corners, float alpha, Vec2 screen) const override;
  bool hit_at(Vec2 normalized) const override;
};

}  // namespace engine::ui
