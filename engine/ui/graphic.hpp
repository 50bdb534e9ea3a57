#pragma once
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::render {
class Painter;
}

namespace engine::ui {

// Whether an upright rectangle with these corners (bottom-left, top-left, top-right,
// bottom-right), filled as the software renderer rounds it, covers a screen of `screen` size.
bool upright_rect_covers(const std::array<Vec2, 4>& corners, Vec2 screen);

// Base of drawn UI elements: colour (with alpha), pointer hit target.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycast_target = true;

  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }
  // Multiplier set by a Selectable for its pressed or disabled look.
  void set_tint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }

  // Draws the element; `corners` are its screen corners (bottom-left, top-left, top-right,
  // bottom-right) and `alpha` the group alpha.
  virtual void draw(render::Painter& painter, const std::array<Vec2, 4>& corners, float alpha) = 0;
  // Whether draw() with these arguments paints every pixel of a screen of `screen` size with
  // opaque colour (what was drawn before cannot show).
  virtual bool covers_screen(const std::array<Vec2, 4>& corners, float alpha, Vec2 screen) const {
    (void)corners, (void)alpha, (void)screen;
    return false;
  }
  // Whether a point of the rect (0..1 from the bottom-left) takes the pointer.
  virtual bool hit_at(Vec2 normalized) const {
    (void)normalized;
    return true;
  }

 protected:
  Color draw_color(float group_alpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * group_alpha};
  }

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace engine::ui
