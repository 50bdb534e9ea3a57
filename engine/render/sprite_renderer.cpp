/*
 * Draws one sprite as a textured quad and reports its extent in the world. Both jobs start from
 * the same four local corners and the object's world matrix, so bounds and picture agree under
 * rotation and scale. The draw step then mirrors the corners if asked and converts them to pixels
 * for the painter.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/painter.hpp"

namespace engine::render {

namespace {

// Sprite corners in the object's local space: top-left, top-right, bottom-right, bottom-left.
std::array<Vec3, 4> local_corners(const Sprite& s) {
  const Vec2 size = s.world_size();
  // The pivot is a fraction of the size, measured from bottom-left. A 2×1 sprite with pivot (0.5,
  // 0.5) spans x from -1 to 1 and y from -0.5 to 0.5.
  const float left = -s.pivot.x * size.x, bottom = -s.pivot.y * size.y;
  const float right = left + size.x, top = bottom + size.y;
  return {Vec3{left, top, 0}, Vec3{right, top, 0}, Vec3{right, bottom, 0}, Vec3{left, bottom, 0}};
}

}  // namespace

std::optional<Rect> SpriteRenderer::world_bounds() const {
  if (!sprite) return std::nullopt;
  const Affine m = object()->world_matrix();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec3& c : local_corners(*sprite)) {
    const Vec3 w = m.apply(c);
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

float SpriteRenderer::draw_depth() const { return object()->world_position().z; }

bool SpriteRenderer::visible_to(const Camera&) const { return sprite && sprite->texture && object()->active_in_hierarchy(); }

void SpriteRenderer::draw(DrawContext& ctx) {
  if (!sprite || !sprite->texture || color.a <= 0) return;
  const Affine m = object()->world_matrix();
  auto lc = local_corners(*sprite);
  // Mirroring swaps corners within the same quad, so the covered area, and with it world_bounds(),
  // stays the same.
  if (flip_x) {
    std::swap(lc[0], lc[1]);
    std::swap(lc[2], lc[3]);
  }
  if (flip_y) {
    std::swap(lc[0], lc[3]);
    std::swap(lc[1], lc[2]);
  }
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ctx.to_pixels(m.apply(lc[static_cast<std::size_t>(i)]));
  ctx.painter.draw_texture(*sprite->texture, sprite->rect, corners, color);
}

}  // namespace engine::render
