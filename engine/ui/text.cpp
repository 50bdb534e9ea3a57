/*
 * Measures text and draws it in its rect. draw rasterises at screen resolution into a texture,
 * reuses that texture until its string key changes, and places it by the alignment, while
 * preferred_size measures at the unscaled font size.
 */
#include "engine/ui/text.hpp"

#include <cmath>

#include "engine/render/font.hpp"
#include "engine/render/painter.hpp"
#include "engine/ui/rect_layout.hpp"

namespace engine::ui {

Vec2 Text::preferred_size() const {
  render::TextStyle style;
  style.size = font_size;
  style.bold = bold;
  style.rich_text = rich_text;
  style.line_spacing = line_spacing;
  style.font = font;
  return render::measure_text(text, style, rect_size(*object()).x);
}

void Text::draw(render::Painter& painter, const std::array<Vec2, 4>& c, float alpha) {
  if (text.empty()) return;
  const Color col = draw_color(alpha);
  if (col.a <= 0) return;
  const Vec2 size = rect_size(*object());
  if (size.x <= 0) return;
  const float box_w = (c[2] - c[1]).length(), box_h = (c[1] - c[0]).length();
  const float k = box_w / size.x;  // screen pixels per canvas unit
  render::TextStyle style;
  // A rect 200 units wide shown 300 pixels wide has k = 1.5, so font size 36 is rasterised at 54.
  style.size = std::max(1.0f, std::round(font_size * k));
  style.color = {col.r, col.g, col.b, 1};
  style.anchor = alignment;
  style.bold = bold;
  style.rich_text = rich_text;
  style.line_spacing = line_spacing;
  style.font = font;
  // Alpha is left out because it is applied when the texture is drawn, so a fade does not
  // rasterise again.
  const std::string key = text + '\x1f' + std::to_string(style.size) + '\x1f' + std::to_string(std::lround(box_w)) + '\x1f' +
                          std::to_string(col.r) + std::to_string(col.g) + std::to_string(col.b) +
                          std::to_string(static_cast<int>(alignment)) + (bold ? "b" : "") + (rich_text ? "r" : "") + font +
                          std::to_string(line_spacing);
  if (key != cache_key_) {
    auto image = render::rasterize_text(text, style, box_w);
    cache_ = image.empty() ? nullptr : render::Texture::from_image(image);
    // Stored for an empty image too, so it is not retried on each draw.
    cache_key_ = key;
  }
  if (!cache_) return;
  const float tw = static_cast<float>(cache_->width()), th = static_cast<float>(cache_->height());
  // Alignment counts row by row in threes: 5 gives column 2 and row 1, right and middle.
  const int col_i = static_cast<int>(alignment) % 3, row_i = static_cast<int>(alignment) / 3;
  const Vec2 tl = c[1];
  const float x = tl.x + (box_w - tw) * (col_i * 0.5f);
  const float y = tl.y + (box_h - th) * (row_i * 0.5f);
  painter.draw_texture(*cache_, {0, 0, tw, th}, {std::round(x), std::round(y), tw, th}, {1, 1, 1, col.a});
}

}  // namespace engine::ui
