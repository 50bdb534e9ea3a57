/*
 * Draws a polyline by passing each pair of neighbouring points to Painter::draw_line, with widths
 * converted from world units to pixels.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/painter.hpp"

namespace engine::render {

float LineRenderer::draw_depth() const { return object()->world_position().z; }

bool LineRenderer::visible_to(const Camera&) const { return points.size() >= 2 && object()->active_in_hierarchy(); }

void LineRenderer::draw(DrawContext& ctx) {
  if (points.size() < 2) return;
  const Affine m = object()->world_matrix();
  const float upp = ctx.camera.units_per_pixel();
  if (upp <= 0) return;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec3 a = use_world_space ? points[i] : m.apply(points[i]);
    const Vec3 b = use_world_space ? points[i + 1] : m.apply(points[i + 1]);
    // Width follows the point's index, not the distance along the line: three points from 0.1 to
    // 0.3 get 0.1, 0.2 and 0.3. The size check above keeps n - 1 from being zero.
    const float ta = static_cast<float>(i) / static_cast<float>(n - 1), tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const float wa = start_width + (end_width - start_width) * ta, wb = start_width + (end_width - start_width) * tb;
    ctx.painter.draw_line(ctx.to_pixels(a), ctx.to_pixels(b), wa / upp, wb / upp, color);
  }
}

}  // namespace engine::render
