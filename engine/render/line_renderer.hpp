/*
 * Holds the points and style of a polyline, which the drawing code reads afresh on each draw.
 */
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/drawable.hpp"

namespace engine::render {

// A polyline through world points (or points local to the object), plain colour.
class LineRenderer : public Component, public Drawable {
 public:
  std::vector<Vec3> points;
  // Widths are in world units; draw divides them by the camera's units per pixel.
  float start_width = 0.1f;
  float end_width = 0.1f;
  Color color{1, 1, 1, 1};
  bool use_world_space = true;
  int sorting_order = 0;

  std::size_t position_count() const { return points.size(); }
  void set_position_count(std::size_t n) { points.resize(n); }
  // An index past the end is ignored, so set_position_count must make room first.
  void set_position(std::size_t i, Vec3 p) {
    if (i < points.size()) points[i] = p;
  }
  Vec3 get_position(std::size_t i) const { return i < points.size() ? points[i] : Vec3{}; }

  int draw_order() const override { return sorting_order; }
  float draw_depth() const override;
  bool visible_to(const Camera& camera) const override;
  void draw(DrawContext& ctx) override;
};

}  // namespace engine::render
