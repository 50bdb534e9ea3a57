#pragma once
#include <memory>

#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

// Any texture stretched over the rect (video frames, render targets).
class RawImage : public Graphic {
 public:
  std::shared_ptr<render::Texture> texture;
  Rect uv_rect{0, 0, 1, 1};  // part of the texture shown, (0,0) = bottom-left

  void set_native_size();
  void draw(render::Painter& painter, const std::array<Vec2, 4>& corners, float alpha) override;
  bool covers_screen(const std::array<Vec2, 4>& corners, float alpha, Vec2 screen) const override;
};

}  // namespace engine::ui
