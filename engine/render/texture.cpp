/*
 * Keeps a picture's pixels in main memory as ARGB8888 and turns them into what a draw needs: a
 * renderer texture, a surface for software blitting, or a copy already scaled to the drawn size. A
 * PNG starts as its encoded bytes alone and is decoded at first use, so its pixels can be dropped
 * and made again later. Renderer textures are stamped with the generation they were made in, and
 * one from an earlier generation is forgotten instead of destroyed. New content reaches the main
 * texture through dirty_ and converted video frames through content_id_.
 */
#include "engine/render/texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/log.hpp"
#include "engine/render/decode_pool.hpp"
#include "engine/render/image_decode.hpp"
#include "engine/render/picture_blit.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/texture_memory.hpp"

namespace engine::render {

namespace {
constexpr int kSmallRegion = 256 * 256;
constexpr std::size_t kMaxCopies = 16;
// Limit for all copies of one texture together. At 4 bytes a pixel it is 4,194,304 pixels, so a
// single 2048x2048 copy just fits.
constexpr std::size_t kCopyBytes = std::size_t{16} << 20;
// Copies at least this much larger than their region, and this large, are not made.
constexpr long kFarLarger = 4;
constexpr long kLargeCopy = 512 * 512;

// Ids start at 1 and are shared by all textures, which leaves 0 free to mean "nothing converted or
// uploaded yet". Relaxed order is enough because only uniqueness matters.
std::uint64_t next_content_id() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture(Kind kind, Format format, int width, int height)
    : kind_(kind), format_(format), width_(std::max(1, width)), height_(std::max(1, height)),
      content_id_(next_content_id()), last_used_(texture_memory::frame()) {}

// The surfaces point into pixels_ and argb_ without owning them, so they are freed here, before
// those members are destroyed.
Texture::~Texture() {
  if (encoded_) texture_memory::untrack(this);
  release_gpu();
  if (view_) SDL_FreeSurface(view_);
  if (argb_view_) SDL_FreeSurface(argb_view_);
}

// SDL destroys a renderer's textures along with the renderer, so a handle is destroyed here only
// when its generation is current and a renderer exists; otherwise it would be freed twice.
// Clearing alpha_ and held_by_renderer_ sends the next alpha_at() back to decoded pixels, and
// dirty_ forces a new upload.
void Texture::release_gpu() {
  const bool alive = detail::renderer() != nullptr;
  if (handle_ && generation_ == detail::generation() && alive) SDL_DestroyTexture(handle_);
  handle_ = nullptr;
  if (argb_handle_ && argb_generation_ == detail::generation() && alive) SDL_DestroyTexture(argb_handle_);
  argb_handle_ = nullptr;
  dirty_ = true;
  held_by_renderer_ = false;
  std::vector<std::uint8_t>().swap(alpha_);
  drop_copies();
}

// Surfaces and textures handed out from a copy are invalid after this. The surfaces live in main
// memory, so they are freed whatever became of the renderer.
void Texture::drop_copies() {
  const bool alive = detail::renderer() != nullptr;
  for (auto& c : scaled_) {
    if (c.handle && scaled_generation_ == detail::generation() && alive) SDL_DestroyTexture(c.handle);
    SDL_FreeSurface(c.surface);
  }
  scaled_.clear();
}

// An empty image skips the conversion and leaves zeroed, fully transparent pixels. There are no
// encoded bytes to decode again, so evict() and give_pixels_to_renderer() leave these pixels
// alone.
std::shared_ptr<Texture> Texture::from_image(const PixelImage& image) {
  std::shared_ptr<Texture> t(new Texture(Kind::image, Format::rgba32, image.width(), image.height()));
  t->pixels_.assign(static_cast<std::size_t>(t->width_) * static_cast<std::size_t>(t->height_), 0);
  if (!image.empty())
    SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.data().data(), image.width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, t->pixels_.data(), t->width_ * 4);
  t->opaque_ = detail::all_opaque(t->pixels_);
  t->one_colour_ = detail::one_colour(t->pixels_);
  return t;
}

// For a PNG only the size is read here; damage further into the data shows up later, in
// ensure_pixels(). Other formats are decoded at once, keep no encoded bytes and so stay in memory
// for the texture's life.
std::shared_ptr<Texture> Texture::decode(const std::vector<unsigned char>& bytes) {
  int w = 0, h = 0;
  if (detail::png_size(bytes, w, h)) {
    std::shared_ptr<Texture> t(new Texture(Kind::image, Format::rgba32, w, h));
    t->encoded_ = std::make_shared<const std::vector<unsigned char>>(bytes);
    texture_memory::track(t.get());
    return t;
  }
  detail::ArgbPixels pixels;
  if (!detail::decode_argb(bytes, pixels, w, h)) return nullptr;
  std::shared_ptr<Texture> t(new Texture(Kind::image, Format::rgba32, w, h));
  t->pixels_ = std::move(pixels);
  t->opaque_ = detail::all_opaque(t->pixels_);
  t->one_colour_ = detail::one_colour(t->pixels_);
  return t;
}

std::shared_ptr<Texture> Texture::create_streaming(int width, int height, Format format) {
  std::shared_ptr<Texture> t(new Texture(Kind::streaming, format, width, height));
  const auto w = static_cast<std::size_t>(t->width_), h = static_cast<std::size_t>(t->height_);
  if (format == Format::rgba32) {
    t->pixels_.assign(w * h, 0);
  } else {
    // Chroma planes have half the size, rounded up so that odd edges are covered: 5x3 gives 3x2
    // chroma, 15 + 2 * 6 = 27 bytes in all.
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
  if (format_ != Format::rgba32 || kind_ != Kind::streaming || !pixels) return;
  SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, pixels, pitch, SDL_PIXELFORMAT_ARGB8888, pixels_.data(),
                    width_ * 4);
  dirty_ = true;
  content_id_ = next_content_id();
}

// Packs the three planes one after another without row padding, each source pitch being free to
// exceed its row. The readers of yuv_ find U at width * height and V one chroma plane further, so
// this layout must match theirs.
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
  content_id_ = next_content_id();
}

// Serves only the whole frame; a partial region gives nullptr. The picture comes back at its own
// size, with w and h merely recorded.
SDL_Surface* Texture::video_picture(int sx, int sy, int sw, int sh, int w, int h) {
  if (kind_ != Kind::streaming || format_ != Format::iyuv) return nullptr;
  if (sx != 0 || sy != 0 || sw != width_ || sh != height_) return nullptr;
  drawn_width_ = w;
  drawn_height_ = h;
  return converted_picture();
}

// The surface wraps argb_ without copying, so argb_ must not be resized while the surface exists.
// Conversion runs once per content id, however often the frame is drawn.
SDL_Surface* Texture::converted_picture() {
  if (!argb_view_) {
    argb_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    argb_view_ = SDL_CreateRGBSurfaceWithFormatFrom(argb_.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!argb_view_) return nullptr;
    SDL_SetSurfaceBlendMode(argb_view_, SDL_BLENDMODE_NONE);  // video is opaque
    argb_content_ = 0;
  }
  if (argb_content_ != content_id_) {
    const int cw = (width_ + 1) / 2, ch = (height_ + 1) / 2;
    const std::uint8_t* yp = yuv_.data();
    const std::uint8_t* up = yp + static_cast<std::ptrdiff_t>(width_) * height_;
    const std::uint8_t* vp = up + static_cast<std::ptrdiff_t>(cw) * ch;
    detail::i420_to_argb(yp, width_, up, cw, vp, cw, argb_.data(), width_, height_);
    argb_content_ = content_id_;
  }
  return argb_view_;
}

SDL_Texture* Texture::video_texture(SDL_Renderer* renderer) {
  if (!renderer || kind_ != Kind::streaming || format_ != Format::iyuv) return nullptr;
  if (argb_handle_ && argb_generation_ != detail::generation()) argb_handle_ = nullptr;  // died with its renderer
  if (!argb_handle_) {
    argb_handle_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!argb_handle_) return nullptr;
    argb_generation_ = detail::generation();
    // No content has id 0, so the new texture is filled just below even if this frame was uploaded
    // to an earlier one.
    argb_uploaded_ = 0;
    SDL_SetTextureScaleMode(argb_handle_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  if (argb_uploaded_ != content_id_) {
    SDL_Surface* picture = converted_picture();
    if (!picture) return nullptr;
    SDL_UpdateTexture(argb_handle_, nullptr, picture->pixels, picture->pitch);
    argb_uploaded_ = content_id_;
  }
  return argb_handle_;
}

// Also true while a background decode is pending or when only the renderer holds the picture.
bool Texture::resident() const { return !pixels_.empty() || job_ != nullptr || held_by_renderer_; }

void Texture::prefetch() {
  if (job_ || !pixels_.empty() || !encoded_) return;
  job_ = detail::decode_in_background(encoded_);
}

// Makes pixels_ valid, taking over a prefetched job if there is one and otherwise making a job of
// its own after asking for room. It also marks the texture as used in this frame. False means
// there is nothing to decode or decoding failed.
bool Texture::ensure_pixels() {
  last_used_ = texture_memory::frame();
  if (!pixels_.empty()) return true;
  if (!encoded_ || broken_) return false;
  if (!job_) texture_memory::make_room(pixel_bytes());
  auto job = job_ ? std::move(job_) : std::make_shared<detail::DecodeJob>(encoded_);
  job_.reset();
  detail::ArgbPixels pixels;
  if (!job->take(pixels, opaque_) || pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    log::error("texture: cannot decode a " + std::to_string(width_) + "x" + std::to_string(height_) + " picture");
    // Remembered so that a bad picture is not decoded and logged again at each draw.
    broken_ = true;
    return false;
  }
  pixels_ = std::move(pixels);
  one_colour_ = detail::one_colour(pixels_);
  held_by_renderer_ = false;
  std::vector<std::uint8_t>().swap(alpha_);
  ever_decoded_ = true;
  dirty_ = true;
  return true;
}

void Texture::evict() {
  if (!encoded_) return;
  if (job_ && !job_->done()) return;  // a worker is on it; give it back another time
  job_.reset();
  release_gpu();
  // The surface points into pixels_, so it goes before the memory does.
  if (view_) SDL_FreeSurface(view_);
  view_ = nullptr;
  detail::ArgbPixels().swap(pixels_);
  ever_decoded_ = true;
}

// Wraps pixels_ without copying; the surface is valid until evict() or give_pixels_to_renderer()
// frees it.
SDL_Surface* Texture::view() {
  if (!ensure_pixels()) return nullptr;
  if (!view_) {
    view_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (view_) SDL_SetSurfaceBlendMode(view_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  return view_;
}

// Whatever has no readable alpha counts as opaque: points outside, video, targets and pictures
// that fail to decode. May decode the picture. A pixel 0x80FF0000 gives 128 / 255, about 0.5.
float Texture::alpha_at(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || format_ != Format::rgba32 || kind_ == Kind::target) return 1;
  if (held_by_renderer_ && pixels_.empty()) {
    if (alpha_.empty()) return 1;  // opaque
    return static_cast<float>(alpha_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]) / 255.0f;
  }
  if (!ensure_pixels()) return 1;
  return static_cast<float>(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)] >> 24) /
         255.0f;
}

// True when the caller should scale at draw time instead of caching. For example, a 100x100 region
// drawn at 600x600 has 360,000 pixels, above both 262,144 and 4 * 10,000, so no copy is made.
bool Texture::scales_uncached(int sx, int sy, int sw, int sh, int w, int h) {
  if (kind_ != Kind::image || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
  if (resizes_) return true;
  for (const auto& c : scaled_)
    if (c.src_x == sx && c.src_y == sy && c.src_w == sw && c.src_h == sh && c.w == w && c.h == h) return false;
  const long area = static_cast<long>(w) * h;
  if (static_cast<std::size_t>(area) * 4 > kCopyBytes) return true;
  if (area > kLargeCopy && area > kFarLarger * static_cast<long>(sw) * sh) return true;
  // The same region drawn at another size in the frame before: its size changes, and copies
  // would be used once each. Kept from then on, so that it is drawn the same way every frame.
  const std::uint64_t now = texture_memory::frame();
  // A 50x50 draw in frame 10 followed by 52x52 of the same region in frame 11 sets resizes_ for
  // the whole texture. Two sizes within one frame do not, since the frames must be consecutive.
  const Miss& m = last_miss_;
  if (m.src_x == sx && m.src_y == sy && m.src_w == sw && m.src_h == sh && (m.w != w || m.h != h) && m.frame + 1 == now) {
    resizes_ = true;
    drop_copies();
  }
  last_miss_ = {sx, sy, sw, sh, w, h, now};
  return resizes_;
}

std::size_t Texture::copy_bytes() const {
  std::size_t total = 0;
  for (const auto& c : scaled_) total += static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4;
  return total;
}

// The pointer leads into scaled_, so it holds only until copies are next added or dropped. A match
// is looked up before view(), which may have to decode the picture.
Texture::ScaledCopy* Texture::find_or_make_copy(int sx, int sy, int sw, int sh, int w, int h) {
  if (kind_ != Kind::image || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  if (sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > width_ || sy + sh > height_) return nullptr;
  if (scaled_generation_ != detail::generation()) {
    for (auto& c : scaled_) c.handle = nullptr;  // died with their renderer
    scaled_generation_ = detail::generation();
  }
  for (auto& c : scaled_)
    if (c.src_x == sx && c.src_y == sy && c.src_w == sw && c.src_h == sh && c.w == w && c.h == h) return &c;
  if (scales_uncached(sx, sy, sw, sh, w, h)) return nullptr;
  SDL_Surface* src = view();
  if (!src) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const SDL_Rect region{sx, sy, sw, sh};
  if (!out || SDL_SoftStretchLinear(src, &region, out, nullptr) != 0) {
    if (out) SDL_FreeSurface(out);
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(out, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Enough copies for every frame of a clip sheet drawn at one size, within a few megabytes.
  while (!scaled_.empty() && (scaled_.size() >= kMaxCopies || copy_bytes() + static_cast<std::size_t>(w) * h * 4 > kCopyBytes)) {
    // The oldest copy made goes first, however recently it was used. Four 1024x1024 copies fill
    // the 16 MiB, so a fifth pushes one out.
    auto& old = scaled_.front();
    if (old.handle && detail::renderer()) SDL_DestroyTexture(old.handle);
    SDL_FreeSurface(old.surface);
    scaled_.erase(scaled_.begin());
  }
  scaled_.push_back({sx, sy, sw, sh, w, h, out, nullptr});
  return &scaled_.back();
}

// The texture belongs to the copy and is destroyed with it. It is made on first request, because
// software blitting needs the surface alone.
SDL_Texture* Texture::scaled_copy(SDL_Renderer* renderer, int sx, int sy, int sw, int sh, int w, int h) {
  if (!renderer) return nullptr;
  ScaledCopy* c = find_or_make_copy(sx, sy, sw, sh, w, h);
  if (!c) return nullptr;
  if (!c->handle) {
    c->handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!c->handle) return nullptr;
    // A copy that was blitted has RLE-encoded pixels: locking decodes them for the upload.
    if (SDL_LockSurface(c->surface) != 0) {
      SDL_DestroyTexture(c->handle);
      c->handle = nullptr;
      return nullptr;
    }
    SDL_UpdateTexture(c->handle, nullptr, c->surface->pixels, c->surface->pitch);
    SDL_UnlockSurface(c->surface);
    SDL_SetTextureBlendMode(c->handle, SDL_BLENDMODE_BLEND);
  }
  return c->handle;
}

// On success src_out is the rectangle to read within the returned surface: the original region for
// the shared pixels, or the full copy from 0,0. On nullptr it is left unset.
SDL_Surface* Texture::blit_source(int sx, int sy, int sw, int sh, int w, int h, int (&src_out)[4]) {
  if (kind_ != Kind::image) return nullptr;
  // Unscaled large regions are blitted from the pixels themselves; small ones from an RLE copy,
  // which blits faster and costs little.
  if (w == sw && h == sh && sw * sh > kSmallRegion) {
    if (sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > width_ || sy + sh > height_) return nullptr;
    SDL_Surface* v = view();
    if (!v) return nullptr;
    src_out[0] = sx, src_out[1] = sy, src_out[2] = sw, src_out[3] = sh;
    return v;
  }
  ScaledCopy* c = find_or_make_copy(sx, sy, sw, sh, w, h);
  if (!c) return nullptr;
  SDL_SetSurfaceRLE(c->surface, 1);  // transparent runs are skipped, opaque runs copied
  src_out[0] = 0, src_out[1] = 0, src_out[2] = w, src_out[3] = h;
  return c->surface;
}

// Call only after the upload, since it frees pixels_. Alpha is kept at one byte a pixel for
// alpha_at(), so a 1024x1024 picture shrinks from 4 MiB to 1 MiB, or to nothing if opaque. A later
// view() decodes again.
void Texture::give_pixels_to_renderer() {
  // Software drawing reads the pixels themselves; pictures made in memory cannot decode again.
  if (detail::software() || kind_ != Kind::image || !encoded_ || (job_ && !job_->done())) return;
  job_.reset();
  if (!opaque_) {
    alpha_.resize(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) alpha_[i] = static_cast<std::uint8_t>(pixels_[i] >> 24);
  }
  drop_copies();
  if (view_) SDL_FreeSurface(view_);
  view_ = nullptr;
  detail::ArgbPixels().swap(pixels_);
  held_by_renderer_ = true;
}

SDL_Texture* Texture::sdl_texture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  last_used_ = texture_memory::frame();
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
    // A new texture has no content yet. If the pixels went to an earlier renderer, ensure_pixels()
    // below decodes them again.
    dirty_ = true;
  }
  if (dirty_ && kind_ != Kind::target) {
    if (format_ == Format::rgba32 && ensure_pixels()) {
      SDL_UpdateTexture(handle_, nullptr, pixels_.data(), width_ * 4);
      give_pixels_to_renderer();
    } else if (format_ == Format::iyuv && !yuv_.empty()) {
      const int cw = (width_ + 1) / 2, ch = (height_ + 1) / 2;
      const std::uint8_t* yp = yuv_.data();
      const std::uint8_t* up = yp + static_cast<std::ptrdiff_t>(width_) * height_;
      const std::uint8_t* vp = up + static_cast<std::ptrdiff_t>(cw) * ch;
      SDL_UpdateYUVTexture(handle_, nullptr, yp, width_, up, cw, vp, cw);
    }
  }
  // Cleared last, because ensure_pixels() sets it whenever it decodes.
  dirty_ = false;
  return handle_;
}

}  // namespace engine::render
