#include "engine/render/texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/render_context.hpp"

namespace engine::render {

Texture::Texture(Kind kind, Format format, int width, int height)
    : kind_(kind), format_(format), width_(std::max(1, width)), height_(std::max(1, height)) {}

Texture::~Texture() { release(); }

void Texture::release() {
  const bool alive = detail::renderer() != nullptr;
  if (handle_ && generation_ == detail::generation() && alive) SDL_DestroyTexture(handle_);
  handle_ = nullptr;
  for (auto& c : scaled_) {
    if (c.handle && scaled_generation_ == detail::generation() && alive) SDL_DestroyTexture(c.handle);
    SDL_FreeSurface(c.surface);
  }
  scaled_.clear();
}

std::shared_ptr<Texture> Texture::from_image(const PixelImage& image) {
  std::shared_ptr<Texture> t(new Texture(Kind::image, Format::rgba32, image.width(), image.height()));
  t->rgba_ = image.data();
  t->rgba_.resize(static_cast<std::size_t>(t->width_) * static_cast<std::size_t>(t->height_) * 4, 0);
  return t;
}

std::shared_ptr<Texture> Texture::decode(const std::vector<unsigned char>& bytes) {
  auto image = PixelImage::decode(bytes);
  if (!image) return nullptr;
  return from_image(*image);
}

std::shared_ptr<Texture> Texture::create_streaming(int width, int height, Format format) {
  std::shared_ptr<Texture> t(new Texture(Kind::streaming, format, width, height));
  const auto w = static_cast<std::size_t>(t->width_), h = static_cast<std::size_t>(t->height_);
  if (format == Format::rgba32) {
    t->rgba_.assign(w * h * 4, 0);
  } else {
    const std::size_t cw = (w + 1) / 2, ch = (h + 1) / 2;
    t->yuv_.assign(w * h + 2 * cw * ch, 0);
    std::fill(t->yuv_.begin() + static_cast<std::ptrdiff_t>(w * h), t->yuv_.end(), 128);  // grey, not green
  }
  return t;
}

std::shared_ptr<Texture> Texture::create_target(int width, int height) {
  return std::shared_ptr<Texture>(new Texture(Kind::target, Format::rgba32, width, height));
}

void Texture::update_rgba(const std::uint8_t* pixels, int pitch) {
  if (format_ != Format::rgba32 || !pixels) return;
  const auto row = static_cast<std::size_t>(width_) * 4;
  rgba_.resize(row * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y)
    std::memcpy(rgba_.data() + static_cast<std::size_t>(y) * row, pixels + static_cast<std::ptrdiff_t>(y) * pitch, row);
  dirty_ = true;
}

void Texture::update_yuv(const std::uint8_t* y, int y_pitch, const std::uint8_t* u, int u_pitch, const std::uint8_t* v,
                         int v_pitch) {
  if (format_ != Format::iyuv || !y || !u || !v) return;
  const auto w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
  const std::size_t cw = (w + 1) / 2, ch = (h + 1) / 2;
  std::uint8_t* out = yuv_.data();
  for (std::size_t r = 0; r < h; ++r) std::memcpy(out + r * w, y + static_cast<std::ptrdiff_t>(r) * y_pitch, w);
  out += w * h;
  for (std::size_t r = 0; r < ch; ++r) std::memcpy(out + r * cw, u + static_cast<std::ptrdiff_t>(r) * u_pitch, cw);
  out += cw * ch;
  for (std::size_t r = 0; r < ch; ++r) std::memcpy(out + r * cw, v + static_cast<std::ptrdiff_t>(r) * v_pitch, cw);
  dirty_ = true;
}

float Texture::alpha_at(int x, int y) const {
  if (rgba_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return 1;
  return rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4 + 3] /
         255.0f;
}

Texture::ScaledCopy* Texture::find_or_make_copy(int sx, int sy, int sw, int sh, int w, int h) {
  if (kind_ != Kind::image || rgba_.empty() || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  if (sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > width_ || sy + sh > height_) return nullptr;
  if (scaled_generation_ != detail::generation()) {
    for (auto& c : scaled_) c.handle = nullptr;  // died with their renderer
    scaled_generation_ = detail::generation();
  }
  for (auto& c : scaled_)
    if (c.src_x == sx && c.src_y == sy && c.src_w == sw && c.src_h == sh && c.w == w && c.h == h) return &c;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(rgba_.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* argb = src ? SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const SDL_Rect region{sx, sy, sw, sh};
  const bool ok = argb && out && SDL_SoftStretchLinear(argb, &region, out, nullptr) == 0;
  if (argb) SDL_FreeSurface(argb);
  if (src) SDL_FreeSurface(src);
  if (!ok) {
    if (out) SDL_FreeSurface(out);
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
  if (scaled_.size() >= 4) {
    auto& old = scaled_.front();
    if (old.handle && detail::renderer()) SDL_DestroyTexture(old.handle);
    SDL_FreeSurface(old.surface);
    scaled_.erase(scaled_.begin());
  }
  scaled_.push_back({sx, sy, sw, sh, w, h, out, nullptr});
  return &scaled_.back();
}

SDL_Texture* Texture::scaled_copy(SDL_Renderer* renderer, int sx, int sy, int sw, int sh, int w, int h) {
  if (!renderer) return nullptr;
  ScaledCopy* c = find_or_make_copy(sx, sy, sw, sh, w, h);
  if (!c) return nullptr;
  if (!c->handle) {
    c->handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!c->handle) return nullptr;
    SDL_UpdateTexture(c->handle, nullptr, c->surface->pixels, c->surface->pitch);
    SDL_SetTextureBlendMode(c->handle, SDL_BLENDMODE_BLEND);
  }
  return c->handle;
}

SDL_Surface* Texture::scaled_surface(int sx, int sy, int sw, int sh, int w, int h) {
  ScaledCopy* c = find_or_make_copy(sx, sy, sw, sh, w, h);
  if (!c) return nullptr;
  SDL_SetSurfaceRLE(c->surface, 1);  // transparent runs are skipped, opaque runs copied
  return c->surface;
}

SDL_Texture* Texture::sdl_texture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (handle_ && generation_ != detail::generation()) handle_ = nullptr;  // died with its renderer
  if (!handle_) {
    Uint32 fmt = format_ == Format::iyuv ? SDL_PIXELFORMAT_IYUV : SDL_PIXELFORMAT_ARGB8888;
    int access = kind_ == Kind::image       ? SDL_TEXTUREACCESS_STATIC
                 : kind_ == Kind::streaming ? SDL_TEXTUREACCESS_STREAMING
                                            : SDL_TEXTUREACCESS_TARGET;
    handle_ = SDL_CreateTexture(renderer, fmt, access, width_, height_);
    if (!handle_) {
      log::error(std::string("texture: ") + SDL_GetError());
      return nullptr;
    }
    generation_ = detail::generation();
    SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    dirty_ = true;
  }
  if (dirty_ && kind_ != Kind::target) {
    if (format_ == Format::rgba32 && !rgba_.empty()) {
      // ARGB8888 is what SDL's blitters have fast paths for.
      std::vector<std::uint8_t> argb(rgba_.size());
      SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, rgba_.data(), width_ * 4, SDL_PIXELFORMAT_ARGB8888,
                        argb.data(), width_ * 4);
      SDL_UpdateTexture(handle_, nullptr, argb.data(), width_ * 4);
    } else if (format_ == Format::iyuv && !yuv_.empty()) {
      const int cw = (width_ + 1) / 2, ch = (height_ + 1) / 2;
      const std::uint8_t* yp = yuv_.data();
      const std::uint8_t* up = yp + static_cast<std::ptrdiff_t>(width_) * height_;
      const std::uint8_t* vp = up + static_cast<std::ptrdiff_t>(cw) * ch;
      SDL_UpdateYUVTexture(handle_, nullptr, yp, width_, up, cw, vp, cw);
    }
  }
  dirty_ = false;
  return handle_;
}

}  // namespace engine::render
