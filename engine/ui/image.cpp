/*
 * Draws a sprite or a plain colour into four screen corners, optionally shrunk to the sprite's
 * aspect and cut down to a filled part. Drawing narrows in steps: the sprite's area becomes
 * texture fractions, the corners are fitted, then a whole quad, a partial quad or a fan of
 * triangles goes to the painter. Screen y and texture y run down while element coordinates (u, v)
 * run up, so the code flips v wherever it turns it into a texture position.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.hpp"
#include "engine/ui/rect_layout.hpp"

namespace engine::ui {

namespace {

// A point of the element, (u, v) in 0..1 from the bottom-left, on the screen.
Vec2 at(const std::array<Vec2, 4>& c, float u, float v) {
  // Three corners are enough because the element is treated as a parallelogram, which also covers
  // rotated and skewed rects.
  const Vec2 bl = c[0], tl = c[1], br = c[3];
  return bl + (br - bl) * u + (tl - bl) * v;
}

void draw_quad(render::Painter& p, render::Texture* tex, const std::array<Vec2, 4>& c, Rect uv, Color col) {
  // uv: texture fractions, (x, y) = top-left
  const Vec2 tl = c[1], tr = c[2], br = c[3], bl = c[0];
  const Vec2 uv_tl{uv.x, uv.y}, uv_tr{uv.x + uv.w, uv.y}, uv_br{uv.x + uv.w, uv.y + uv.h}, uv_bl{uv.x, uv.y + uv.h};
  if (tex) {
    const Rect src{uv.x * static_cast<float>(tex->width()), uv.y * static_cast<float>(tex->height()),
                   uv.w * static_cast<float>(tex->width()), uv.h * static_cast<float>(tex->height())};
    const Vec2 corners[4] = {tl, tr, br, bl};
    p.draw_texture(*tex, src, corners, col);
    return;
  }
  // Screen y grows downwards, so an upright quad has bl.y > tl.y. Rotated, mirrored or empty quads
  // fail this test and go out as two triangles.
  if (std::fabs(tl.y - tr.y) < 0.01f && std::fabs(tl.x - bl.x) < 0.01f && tr.x > tl.x && bl.y > tl.y) {
    p.fill_rect({tl.x, tl.y, tr.x - tl.x, bl.y - tl.y}, col);  // upright: a plain rectangle fill
    return;
  }
  p.draw_triangles(nullptr, {{tl, uv_tl, col}, {tr, uv_tr, col}, {br, uv_br, col}, {tl, uv_tl, col}, {br, uv_br, col}, {bl, uv_bl, col}});
}

// The unit square's boundary point in direction `deg` from its centre.
Vec2 square_point(float deg) {
  const float a = deg * kDegToRad;
  const float dx = std::cos(a), dy = std::sin(a);
  // Stretches the direction until its longer component reaches the edge, 0.5 from the centre. At
  // 45 degrees both components are about 0.707, so t is about 0.707 and the result is the corner
  // (1, 1); at -90 it is (0.5, 0). The longer component of a unit direction is at least 0.707, so
  // the divisor cannot be zero.
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

void Image::set_native_size() {
  if (!sprite) return;
  // A 64 pixel wide sprite with 50 pixels per unit gives k = 2 and a width of 128.
  const float k = 100.0f / sprite->pixels_per_unit;
  ui::set_size(*object(), {sprite->rect.w * k, sprite->rect.h * k});
}

bool Image::hit_at(Vec2 n) const {
  if (alpha_hit_test_minimum_threshold <= 0 || !sprite || !sprite->texture) return true;
  const int x = static_cast<int>(sprite->rect.x + n.x * sprite->rect.w);
  // n.y is measured from the bottom but texture rows from the top, so n.y = 1 reads the sprite's
  // first row.
  const int y = static_cast<int>(sprite->rect.y + (1 - n.y) * sprite->rect.h);
  return sprite->texture->alpha_at(x, y) >= alpha_hit_test_minimum_threshold;
}

bool Image::covers_screen(const std::array<Vec2, 4>& corners, float alpha, Vec2 screen) const {
  // A plain colour: one opaque rectangle fill (pictures may have transparent pixels).
  if (sprite || draw_color(alpha).a < 1) return false;
  // A partly filled image leaves some of its rect unpainted, so it cannot hide what lies behind
  // it.
  if (type == ImageType::filled && fill_amount < 1) return false;
  return upright_rect_covers(corners, screen);
}

void Image::draw(render::Painter& painter, const std::array<Vec2, 4>& corners, float alpha) {
  const Color col = draw_color(alpha);
  if (col.a <= 0) return;
  render::Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  Rect uv{0, 0, 1, 1};
  if (tex) {
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th};
  }
  std::array<Vec2, 4> c = corners;
  if (preserve_aspect && sprite && sprite->rect.h > 0) {
    const float w = (c[3] - c[0]).length(), h = (c[1] - c[0]).length();
    const float sa = sprite->rect.w / sprite->rect.h;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // The rect is wider than the sprite, so the width shrinks and is centred. A 200 x 100 rect
    // with a square sprite gives f = 1 * 100 / 200 = 0.5, so u runs from 0.25 to 0.75. The other
    // branch does the same for the height.
    if (h > 0 && w / h > sa) {
      const float f = sa * h / w;
      u0 = (1 - f) / 2;
      u1 = u0 + f;
    } else if (w > 0) {
      const float f = w / sa / h;
      v0 = (1 - f) / 2;
      v1 = v0 + f;
    }
    c = {at(corners, u0, v0), at(corners, u0, v1), at(corners, u1, v1), at(corners, u1, v0)};
  }
  if (type != ImageType::filled || fill_amount >= 1) {
    draw_quad(painter, tex, c, uv, col);
    return;
  }
  const float f = std::clamp(fill_amount, 0.0f, 1.0f);
  if (f <= 0) return;
  if (fill_method == FillMethod::horizontal || fill_method == FillMethod::vertical) {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fill_method == FillMethod::horizontal) {
      if (fill_origin == 1) u0 = 1 - f; else u1 = f;
    } else {
      if (fill_origin == 1) v0 = 1 - f; else v1 = f;
    }
    const std::array<Vec2, 4> part{at(c, u0, v0), at(c, u0, v1), at(c, u1, v1), at(c, u1, v0)};
    // texture y runs down: v (up) = 1 - texture fraction
    const Rect part_uv{uv.x + u0 * uv.w, uv.y + (1 - v1) * uv.h, (u1 - u0) * uv.w, (v1 - v0) * uv.h};
    draw_quad(painter, tex, part, part_uv, col);
    return;
  }
  // Radial fills: a fan from the centre over the swept part of the rect.
  static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(fill_origin, 0, 3)];
  // Angles grow counter-clockwise because v points up, so a clockwise fill needs a negative sweep.
  const float sweep = 360 * f * (fill_clockwise ? -1.0f : 1.0f);
  std::vector<float> angles{start};
  // Adds the rect corners that lie strictly within the sweep; without them a triangle's outer edge
  // would cut straight across a corner. Half a clockwise fill from the bottom sweeps from -90 to
  // -270 and picks up -135 and -225, giving three triangles over the left half.
  for (int k = -8; k <= 8; ++k) {
    const float corner = 45 + 90.0f * static_cast<float>(k);
    const bool inside = sweep < 0 ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep);
    if (inside) angles.push_back(corner);
  }
  // Corners were collected in ascending order, so a clockwise sweep needs them reversed. The start
  // angle stays first and the end angle is appended afterwards.
  std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
  angles.push_back(start + sweep);
  auto vertex = [&](Vec2 q) {
    return render::Vertex{at(c, q.x, q.y), {uv.x + q.x * uv.w, uv.y + (1 - q.y) * uv.h}, col};
  };
  std::vector<render::Vertex> tris;
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    tris.push_back(vertex({0.5f, 0.5f}));
    tris.push_back(vertex(square_point(angles[i])));
    tris.push_back(vertex(square_point(angles[i + 1])));
  }
  painter.draw_triangles(tex, tris);
}

}  // namespace engine::ui
