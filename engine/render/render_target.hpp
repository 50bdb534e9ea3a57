#pragma once
#include <memory>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {

// An off-screen picture a camera renders into; its pixels can be read back.
class RenderTarget {
 public:
  static std::shared_ptr<RenderTarget> create(int width, int height);

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // Pixels of `area` (target pixels, top-left origin; whole target when absent).
  // Empty image when no renderer is running.
  PixelImage read_pixels(std::optional<Rect> area = std::nullopt) const;

 private:
  explicit RenderTarget(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine::render
