/*
 * Draws a chosen part of a texture over the element's screen corners, or a plain coloured quad
 * when there is no texture. The size and drawing methods both scale uv_rect by the texture's pixel
 * size.
 */
#include "engine/ui/raw_image.hpp"

#include "engine/render/painter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/rect_layout.hpp"

namespace engine::ui {

void RawImage::set_native_size() {
  if (!texture) return;
  const float w = static_cast<float>(texture->width()) * uv_rect.w, h = static_cast<float>(texture->height()) * uv_rect.h;
  ui::set_size(*object(), {w, h});
}

void RawImage::draw(render::Painter& painter, const std::array<Vec2, 4>& c, float alpha) {
  const Color col = draw_color(alpha);
  if (col.a <= 0) return;
  const Vec2 tl = c[1], tr = c[2], br = c[3], bl = c[0];
  if (!texture) {
    painter.draw_triangles(nullptr, {{tl, {}, col}, {tr, {}, col}, {br, {}, col}, {tl, {}, col}, {br, {}, col}, {bl, {}, col}});
    return;
  }
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // uv_rect counts from the bottom, the source rect from the top. For a texture 400 pixels high, y
  // = 0 and h = 0.25 give a source y of 300 and a height of 100.
  const Rect src{uv_rect.x * tw, (1 - uv_rect.y - uv_rect.h) * th, uv_rect.w * tw, uv_rect.h * th};
  const Vec2 corners[4] = {tl, tr, br, bl};
  painter.draw_texture(*texture, src, corners, col);
}

bool RawImage::covers_screen(const std::array<Vec2, 4>& corners, float alpha, Vec2 screen) const {
  // Video pictures are opaque and drawn without blending at full alpha.
  if (!texture || texture->format() != render::Texture::Format::iyuv || draw_color(alpha).a < 1) return false;
  // Just the exact full texture qualifies; other values give the cautious answer, false.
  if (uv_rect.x != 0 || uv_rect.y != 0 || uv_rect.w != 1 || uv_rect.h != 1) return false;
  return upright_rect_covers(corners, screen);
}

}  // namespace engine::ui
