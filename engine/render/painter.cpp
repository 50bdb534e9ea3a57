/*
 * Draws rectangles, pictures, triangles and text through an SDL renderer, or, while a mark list is
 * set, records a key and a box for a drawing call instead of drawing it. Keys and boxes come from
 * the same rounding rules as the drawing code, so the two must change together. Opaque background
 * fills wait in a list, and a path that writes pixels settles them first through before_write. In
 * software drawing several paths write straight onto the off-screen frame; they flush the
 * renderer's queue first, apply the clip themselves or pass it on, and fall through to slower
 * paths when they cannot serve the call.
 */
#include "engine/render/painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>

#include "engine/render/blend_fill.hpp"
#include "engine/render/font.hpp"
#include "engine/render/picture_blit.hpp"
#include "engine/render/render_context.hpp"

namespace engine::render {

namespace {

// Start value of a mark's key; begin_mark resets the key to it, so keys do not depend on the calls
// recorded before.
constexpr std::uint64_t kKeyBasis = 0xcbf29ce484222325ULL;  // FNV-1a
// 2^30 is exact as a float and fits an int, so a coordinate clamped to it can be cast without
// leaving the int range.
constexpr float kLargest = 1 << 30;

// Whole pixels of a coordinate, truncated as the renderer does (kept in range).
int to_pixel(float v) { return v == v ? static_cast<int>(std::clamp(v, -kLargest, kLargest)) : 0; }
// Widens by n on all four sides: {10, 10, 5, 5} grown by 1 is {9, 9, 7, 7}.
PixelBox grow(PixelBox b, int n) { return {b.x - n, b.y - n, b.w + 2 * n, b.h + 2 * n}; }

// Rounds to nearest, so 0.5 gives 128 and an alpha of 0.999 already gives 255, which the byte
// comparisons below take as opaque.
Uint8 to_byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

// Rasterised texts drawn through Painter::draw_text (dialogs, overlays), most recent first.
class TextCache {
 public:
  // Looks the text up under a key built from the text, width and style, and rasterises it only on
  // a miss. The colour's alpha is left out of the key because draw_text applies it as a tint: a
  // fading text keeps using one entry. A style field that changes the rasterised picture has to be
  // part of the key, or a stale picture is returned.
  std::shared_ptr<Texture> get(std::string_view text, const TextStyle& style, float width) {
    std::string key = std::string(text) + '\x1f' + std::to_string(style.size) + '\x1f' + std::to_string(width) + '\x1f' +
                      std::to_string(static_cast<int>(style.anchor)) + (style.bold ? "b" : "") +
                      (style.rich_text ? "r" : "") + (style.wrap ? "w" : "") + style.font + '\x1f' +
                      std::to_string(style.line_spacing) + std::to_string(style.color.r) + std::to_string(style.color.g) +
                      std::to_string(style.color.b);
    if (auto it = index_.find(key); it != index_.end()) {
      // splice relinks the node without moving it in memory, so the iterators held in index_ stay
      // valid.
      order_.splice(order_.begin(), order_, it->second);
      return it->second->second;
    }
    auto image = rasterize_text(text, style, style.wrap ? width : 0);
    // A text with no pixels is cached as null too, so it is not rasterised again on the next call.
    auto tex = image.empty() ? nullptr : Texture::from_image(image);
    order_.emplace_front(key, tex);
    index_[key] = order_.begin();
    // The 65th entry pushes out the one unused for longest. The index goes first, since its key is
    // read from the list node that pop_back destroys.
    if (order_.size() > 64) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    return tex;
  }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<Texture>>;
  std::list<Entry> order_;
  // Points into order_; an entry must be added to and removed from both together.
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

// The part of the off-screen frame the renderer's clip lets drawing write.
SDL_Rect frame_clip(SDL_Renderer* renderer, const SDL_Surface* frame) {
  SDL_Rect bounds{0, 0, frame->w, frame->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    // A clip that misses the frame gives a rectangle without area, not the whole frame.
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return {0, 0, 0, 0};
  }
  return bounds;
}

TextCache& text_cache() {
  static TextCache cache;
  return cache;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

// A fill still waiting when nothing was drawn after it is made here, so the renderer must outlive
// the painter.
Painter::~Painter() { before_write(); }

// Settles the waiting fills just before other pixels are written. Without a box they are all made;
// with one they are dropped if it covers whatever they could show. The caller must really write
// the whole box opaquely, because dropped fills cannot be brought back.
void Painter::before_write(const PixelBox* opaque) {
  if (under_.empty()) return;
  if (opaque) {
    // With no clip set, a box of 2^30 pixels from the origin stands in; what lies left of or above
    // the output cannot be seen anyway.
    const PixelBox clip = has_clip_ ? clip_px_ : PixelBox{0, 0, 1 << 30, 1 << 30};
    bool hidden = true;
    for (const Under& u : under_) {
      // Every pixel the fill may write (whole pixels around its rectangle), within the clip.
      const PixelBox writes{to_pixel(std::floor(u.rect.x)), to_pixel(std::floor(u.rect.y)),
                            std::max(to_pixel(std::ceil(u.rect.x + u.rect.w) - std::floor(u.rect.x)), 1),
                            std::max(to_pixel(std::ceil(u.rect.y + u.rect.h) - std::floor(u.rect.y)), 1)};
      const PixelBox seen = intersect(writes, clip);
      // A fill of 100 × 100 under an opaque box of 100 × 99 stays visible: the intersection
      // differs from what is seen. One visible fill is enough to have the whole list made, in the
      // order asked.
      hidden = hidden && (seen.empty() || intersect(seen, *opaque) == seen);
    }
    if (hidden) {
      under_.clear();
      return;
    }
  }
  std::vector<Under> fills;
  fills.swap(under_);
  // Calls fill_now, not fill_rect, which would come back into before_write.
  for (const Under& u : fills) fill_now(u.rect, u.colour);
}

// One FNV-1a step per byte, so the order of mix calls matters. It reads raw memory: a type with
// padding bytes would give unstable keys.
void Painter::mix(const void* bytes, std::size_t size) {
  std::uint64_t h = mark_.key;
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  mark_.key = h;
}

void Painter::mix_pixel(float v) {
  // The software paths place in whole pixels, truncated or rounded: what lies between draws the same.
  if (std::isfinite(v) && std::fabs(v) < kLargest) {
    // 10.2 and 10.4 both mix as 10 and 10, so a move between them leaves the key alone; 10.6 mixes
    // as 10 and 11 and changes it.
    mix(static_cast<std::int32_t>(v));
    mix(static_cast<std::int32_t>(std::lround(v)));
  } else {
    mix(v);
  }
}

// Starts a key with the kind of call and the clip, then cuts the box to the output and the clip.
// On false the caller must return without end_mark; the half-built key is reset by the next call.
// The box itself is not hashed, since find_damage compares it separately.
bool Painter::begin_mark(char kind, PixelBox box) {
  mark_.key = kKeyBasis;
  mix(kind);
  mix(has_clip_);
  if (has_clip_) mix(clip_px_);
  box = intersect(box, screen_);
  if (has_clip_) box = intersect(box, clip_px_);
  mark_.box = box;
  return !box.empty();
}

void Painter::end_mark() { marks_->push_back(mark_); }

void Painter::set_fingerprint(std::vector<DrawMark>* marks) {
  // Fills asked for before the switch are really drawn, as fill_now pays no attention to marks_.
  before_write();
  marks_ = marks;
  if (!marks_) return;
  const Vec2 s = size();
  screen_ = {0, 0, static_cast<int>(s.x), static_cast<int>(s.y)};
}

void Painter::set_limit(const PixelBox* limit) {
  // Waiting fills belong to the old limit, so they are made before it changes.
  before_write();
  has_limit_ = limit != nullptr;
  if (limit) limit_ = *limit;
  if (!marks_) apply_clip();
}

void Painter::mix_texture(const Texture* texture) {
  static std::uint64_t unseen = 0;  // render targets change without telling: never the same
  if (!texture) return mix(std::uint64_t{0});
  // The counter's complement runs down from 2^64 - 2, so each use of a render target mixes a fresh
  // number and its call counts as changed in every frame.
  mix(texture->kind() == Texture::Kind::target ? ~++unseen : texture->content_id());
  mix(texture->linear_filter());
}

Vec2 Painter::size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // A bound render target replaces the output size, as drawing then lands in it.
  if (SDL_Texture* t = SDL_GetRenderTarget(renderer_)) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Painter::fill_rect_under(Rect r, Color c) {
  c.a = 1;
  // While recording, the fill is marked at once like a plain one, whether or not a later picture
  // hides it.
  if (marks_) return fill_rect(r, c);
  under_.push_back({r, c});
}

void Painter::fill_rect(Rect r, Color c) {
  // Comes before the recording branch, so an invisible fill leaves no mark either.
  if (c.a <= 0) return;
  if (marks_) {
    // Sizes below one pixel still count as one. {10.6, 5, 3.2, 0.4} becomes {10, 5, 3, 1}, and the
    // margin of 1 makes it {9, 4, 5, 3}, which allows for either rounding.
    const PixelBox box{to_pixel(r.x), to_pixel(r.y), std::max(to_pixel(r.w), 1), std::max(to_pixel(r.h), 1)};
    if (!begin_mark('f', grow(box, 1))) return;
    mix_pixel(r.x);
    mix_pixel(r.y);
    mix_pixel(r.w);
    mix_pixel(r.h);
    mix(c);
    end_mark();
    return;
  }
  before_write();
  fill_now(r, c);
}

// Does the fill without settling the waiting ones, because before_write itself calls it.
// Translucent fills in software blend directly onto the frame; the rest go through the renderer.
void Painter::fill_now(Rect r, Color c) {
  const SDL_Color sc = to_sdl(c);
  SDL_Surface* frame = detail::frame_surface();
  if (sc.a != 255 && frame && detail::software() && !SDL_GetRenderTarget(renderer_)) {
    // Straight onto the off-screen frame, placed and clipped as the renderer would.
    SDL_RenderFlush(renderer_);  // keep queued drawing in order
    SDL_Rect box{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                 std::max(static_cast<int>(r.h), 1)};
    SDL_Rect bounds{0, 0, frame->w, frame->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
      SDL_Rect clip;
      SDL_RenderGetClipRect(renderer_, &clip);
      if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return;
    }
    SDL_Rect area;
    if (SDL_IntersectRect(&box, &bounds, &area)) detail::blend_fill(frame, area.x, area.y, area.w, area.h, sc.r, sc.g, sc.b, sc.a);
    return;
  }
  // An opaque fill is a plain fill (blending every pixel is slow in software).
  SDL_SetRenderDrawBlendMode(renderer_, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
  const SDL_FRect fr{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &fr);
}

void Painter::outline_rect(Rect r, Color c, float t) {
  fill_rect({r.x, r.y, r.w, t}, c);
  fill_rect({r.x, r.y + r.h - t, r.w, t}, c);
  // The sides start below the top strip and stop above the bottom one, so a translucent colour is
  // not blended twice in the corners. A 10 × 10 outline of thickness 1 has sides 1 × 8 from y = 1.
  fill_rect({r.x, r.y + t, t, r.h - 2 * t}, c);
  fill_rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void Painter::draw_texture(Texture& texture, Rect src, Rect dst, Color tint) {
  const Vec2 corners[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
  draw_texture(texture, src, corners, tint);
}

// Recovers size, angle and mirroring from the corners, works out the box that may be written, then
// records the call or tries the drawing paths from the most specialised to the general renderer
// copy. A path that succeeds returns; one that cannot serve the call leaves it to the next.
void Painter::draw_texture(Texture& texture, Rect src, const Vec2 (&corners)[4], Color tint) {
  if (tint.a <= 0 || src.w <= 0 || src.h <= 0) return;
  const SDL_Color c = to_sdl(tint);
  // The corners form a rectangle placed by rotation, scale and mirroring (2D transforms
  // without shear): recover those for SDL_RenderCopyEx.
  const Vec2 tl = corners[0], tr = corners[1], bl = corners[3];
  const Vec2 ex = tr - tl, ey = bl - tl;
  const float w = ex.length(), h = ey.length();
  if (w < 1e-4f || h < 1e-4f) return;
  const float cross = ex.x * ey.y - ex.y * ey.x;  // > 0: not mirrored (screen y points down)
  // SDL turns a picture about the middle of its destination, so the unrotated rectangle is laid
  // around this point.
  const Vec2 centre = (tl + corners[2]) * 0.5f;
  float angle = std::atan2(ex.y, ex.x) / kDegToRad;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  // The angle follows the top edge, so mirroring is left to the other axis. A picture mirrored
  // left to right has ex = (-10, 0), ey = (0, 10) and cross = -100: turned by 180° and flipped
  // vertically, it comes out mirrored left to right.
  if (cross < 0) flip = SDL_FLIP_VERTICAL;
  const SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                   std::max(1, static_cast<int>(std::lround(src.w))), std::max(1, static_cast<int>(std::lround(src.h)))};
  const SDL_FRect d{centre.x - w / 2, centre.y - h / 2, w, h};
  const bool upright = std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE;
  // The pixels it may write. Upright in software it is placed in whole pixels (below): the box
  // of every way it may be placed.
  PixelBox box;
  if (upright && detail::software()) {
    const PixelBox rounded{to_pixel(std::round(d.x)), to_pixel(std::round(d.y)), std::max(to_pixel(std::round(w)), 1),
                           std::max(to_pixel(std::round(h)), 1)};
    const PixelBox truncated{to_pixel(d.x), to_pixel(d.y), std::max(to_pixel(w), 1), std::max(to_pixel(h), 1)};
    // For x = 10.6 and width 20.4, rounding covers 11 to 31 and truncation 10 to 30; together with
    // the margin the box runs from 9 to 32.
    box = grow(unite(rounded, truncated), 1);
  } else {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    box = grow({to_pixel(std::floor(x0)), to_pixel(std::floor(y0)), to_pixel(std::ceil(x1) - std::floor(x0)),
                to_pixel(std::ceil(y1) - std::floor(y0))},
               2);
  }
  if (marks_) {
    if (upright && detail::software()) {
      if (!begin_mark('t', box)) return;
      mix_pixel(d.x);
      mix_pixel(d.y);
      mix_pixel(w);
      mix_pixel(h);
      // The fading path below tests for the picture's own size with this same tolerance. Widths 20
      // and 20.4 mix to the same whole pixels but can take different paths, so the answer is part
      // of the key.
      mix(std::fabs(w - static_cast<float>(s.w)) < 1e-3f);
      mix(std::fabs(h - static_cast<float>(s.h)) < 1e-3f);
    } else {
      if (!begin_mark('r', box)) return;
      mix(corners);
    }
    mix_texture(&texture);
    mix(s);
    mix(tint);
    end_mark();
    return;
  }
  // Leaves waiting fills waiting, as this call writes nothing.
  if (has_limit_ && intersect(box, limit_).empty()) return;  // nothing of it is drawn again
  if (upright && detail::software()) {
    // Whether it writes every pixel of its box opaque as drawn here: then it hides what is under it.
    const bool covers = texture.kind() == Texture::Kind::image && c.a == 255 && texture.opaque();
    // Software rendering: scaled blending blits are slow, so draw a pre-scaled copy 1:1.
    const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    SDL_Surface* frame = detail::frame_surface();
    // The direct paths apply no tint and write to the frame surface, so they need a plain white,
    // opaque tint and no render target bound.
    if (frame && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && !SDL_GetRenderTarget(renderer_)) {
      const SDL_Rect di{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)), iw, ih};
      // A whole video picture: scaled from its ARGB copy straight onto the frame.
      if (SDL_Surface* picture = texture.linear_filter() ? texture.video_picture(s.x, s.y, s.w, s.h, iw, ih) : nullptr) {
        // No box is passed: the blit may still decline, and then the fills must already be there.
        before_write();
        SDL_RenderFlush(renderer_);  // keep queued drawing in order
        SDL_Rect clip{0, 0, frame->w, frame->h};
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
        if (detail::scale_blit(picture, frame, di, clip)) return;
      }
      // Drawn far larger than its pixels, or at a size that keeps changing: scaled as it is drawn.
      if (texture.kind() == Texture::Kind::image && texture.scales_uncached(s.x, s.y, s.w, s.h, iw, ih))
        if (SDL_Surface* pixels = texture.pixel_surface()) {
          const PixelBox written{di.x, di.y, di.w, di.h};
          if (texture.one_opaque_colour()) {  // scaled, it is that colour everywhere
            before_write(&written);
            const std::uint32_t argb = texture.first_pixel();
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                                   static_cast<Uint8>(argb), 255);
            SDL_RenderFillRect(renderer_, &di);
            return;
          }
          const SDL_Rect clip = frame_clip(renderer_, frame);
          // Asked before before_write, which may drop the fills for good.
          if (detail::scale_fits(pixels, s, frame, di)) {
            before_write(texture.opaque() ? &written : nullptr);
            SDL_RenderFlush(renderer_);  // keep queued drawing in order
            const bool drawn = texture.opaque() ? detail::scale_region_blit(pixels, s, frame, di, clip)
                                                : detail::scale_blend_blit(pixels, s, frame, di, clip, 255);
            if (drawn) return;
          }
        }
      // Straight onto the off-screen frame: RLE blits skip transparent pixels.
      int from[4];
      // `from` receives the x, y, width and height to read within the returned surface.
      if (SDL_Surface* source = texture.blit_source(s.x, s.y, s.w, s.h, iw, ih, from)) {
        const PixelBox written{di.x, di.y, di.w, di.h};
        before_write(covers ? &written : nullptr);
        SDL_RenderFlush(renderer_);  // keep queued drawing in order
        if (source == texture.pixel_surface() && !texture.opaque()) {
          // The picture's own pixels, blended without going through its transparent parts.
          const SDL_Rect bounds = frame_clip(renderer_, frame);
          SDL_Rect area;
          // Cutting the destination moves the source by the same amount: with di.x = -5 and area.x
          // = 0, reading starts 5 pixels further right.
          if (SDL_IntersectRect(&di, &bounds, &area))
            detail::alpha_blit(source, from[0] + area.x - di.x, from[1] + area.y - di.y, frame, area.x, area.y, area.w,
                               area.h);
          return;
        }
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        // A surface blit obeys the surface's own clip, not the renderer's, so the clip is copied
        // over and cleared again afterwards.
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_SetClipRect(frame, &clip); else SDL_SetClipRect(frame, nullptr);
        SDL_Rect si{from[0], from[1], from[2], from[3]};
        // SDL writes the clipped rectangle back into its destination argument, hence a copy.
        SDL_Rect to = di;
        SDL_BlitSurface(source, &si, frame, &to);
        SDL_SetClipRect(frame, nullptr);
        return;
      }
    }
    // The blend reads source pixels one to one, so the size must match and the source must lie
    // inside the texture.
    if (frame && c.r == 255 && c.g == 255 && c.b == 255 && c.a < 255 && !SDL_GetRenderTarget(renderer_) &&
        std::fabs(w - static_cast<float>(s.w)) < 1e-3f && std::fabs(h - static_cast<float>(s.h)) < 1e-3f && s.x >= 0 && s.y >= 0 &&
        s.x + s.w <= texture.width() && s.y + s.h <= texture.height()) {
      // Fading at its own size: blended straight onto the frame, placed as the renderer would.
      if (SDL_Surface* pixels = texture.pixel_surface()) {
        before_write();
        SDL_RenderFlush(renderer_);  // keep queued drawing in order
        SDL_Rect bounds{0, 0, frame->w, frame->h};
        if (SDL_RenderIsClipEnabled(renderer_)) {
          SDL_Rect clip;
          SDL_RenderGetClipRect(renderer_, &clip);
          if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return;
        }
        // Truncated, where the opaque paths above round.
        const SDL_Rect at{static_cast<int>(d.x), static_cast<int>(d.y), s.w, s.h};
        SDL_Rect area;
        if (SDL_IntersectRect(&at, &bounds, &area))
          detail::blend_blit(pixels, s.x + area.x - at.x, s.y + area.y - at.y, frame, area.x, area.y, area.w, area.h, c.a);
        return;
      }
    }
    // True when the region is less than half the texture: 100 × 100 out of 400 × 300 gives 20000 <
    // 120000, so a copy is asked for even at unchanged size.
    const bool part = static_cast<long>(s.w) * s.h * 2 < static_cast<long>(texture.width()) * texture.height();
    if (iw != s.w || ih != s.h || part) {
      // A copy of just the region drawn (at its size), so that a large sheet is not copied whole.
      if (SDL_Texture* copy = texture.scaled_copy(renderer_, s.x, s.y, s.w, s.h, iw, ih)) {
        before_write();
        SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(copy, c.a);
        const SDL_Rect di{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)), iw, ih};
        SDL_RenderCopy(renderer_, copy, nullptr, &di);
        return;
      }
    }
  }
  const bool video = texture.format() == Texture::Format::iyuv;
  SDL_Texture* tex = video && !detail::software() ? texture.video_texture(renderer_) : nullptr;
  if (!tex) tex = texture.sdl_texture(renderer_);
  if (!tex) return;
  // Comes after the texture is known to exist; without one nothing is drawn and the fills go on
  // waiting.
  before_write();
  // Colour and alpha modulation stay on an SDL texture between draws, so they are set each time.
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  // Video pictures are opaque: blend only while they fade.
  if (video)
    SDL_SetTextureBlendMode(tex, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (upright)
    SDL_RenderCopyF(renderer_, tex, &s, &d);
  else
    SDL_RenderCopyExF(renderer_, tex, &s, &d, angle, nullptr, flip);
}

void Painter::draw_triangles(Texture* texture, const std::vector<Vertex>& vertices) {
  if (vertices.size() < 3) return;
  if (marks_) {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex& v : vertices)
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x), y0 = std::min(y0, v.position.y),
      y1 = std::max(y1, v.position.y);
    const PixelBox box{to_pixel(std::floor(x0)), to_pixel(std::floor(y0)), to_pixel(std::ceil(x1) - std::floor(x0)),
                       to_pixel(std::ceil(y1) - std::floor(y0))};
    if (!begin_mark('g', grow(box, 2))) return;
    mix_texture(texture);
    mix(vertices.size());
    // Vertices are hashed exactly, unlike upright pictures: a move of a fraction of a pixel
    // changes the key.
    mix(vertices.data(), vertices.size() * sizeof(Vertex));
    end_mark();
    return;
  }
  before_write();
  SDL_Texture* tex = texture ? texture->sdl_texture(renderer_) : nullptr;
  if (tex) {
    // Undoes a tint that draw_texture may have left on the same texture; here colour comes from
    // the vertices.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  std::vector<SDL_Vertex> v(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    v[i].position = {vertices[i].position.x, vertices[i].position.y};
    v[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    v[i].color = to_sdl(vertices[i].color);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // No index list: every three vertices in a row form a triangle.
  SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Painter::draw_line(Vec2 a, Vec2 b, float width_a, float width_b, Color c) {
  const Vec2 d = b - a;
  const float len = d.length();
  if (len < 1e-4f || c.a <= 0) return;
  // Unit normal of the line; the length check above keeps the division away from zero. From (0, 0)
  // to (10, 0) with both widths 2 it is (0, 1), so the ends span y = -1 to 1, and two triangles
  // fill the shape between them.
  const Vec2 n{-d.y / len, d.x / len};
  const Vec2 a0 = a + n * (width_a / 2), a1 = a - n * (width_a / 2);
  const Vec2 b0 = b + n * (width_b / 2), b1 = b - n * (width_b / 2);
  draw_triangles(nullptr, {{a0, {}, c}, {b0, {}, c}, {b1, {}, c}, {a0, {}, c}, {b1, {}, c}, {a1, {}, c}});
}

void Painter::draw_text(std::string_view text, const TextStyle& style, Rect box) {
  if (text.empty() || box.w <= 0) return;
  auto tex = text_cache().get(text, style, box.w);
  if (!tex) return;
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // The anchor's number is read row by row, three to a row: 5 gives column 2 and row 1, so
  // right-aligned and vertically centred. A text 40 wide in a box 100 wide then starts 60 in.
  const int col = static_cast<int>(style.anchor) % 3, row = static_cast<int>(style.anchor) / 3;
  const float x = box.x + (box.w - tw) * (col * 0.5f);
  const float y = box.y + (box.h - th) * (row * 0.5f);
  // The colour is already in the rasterised picture, so the tint carries only alpha. Whole-pixel
  // placement at its own size keeps the glyphs unscaled.
  draw_texture(*tex, {0, 0, tw, th}, {std::round(x), std::round(y), tw, th}, {1, 1, 1, style.color.a});
}

void Painter::set_clip(const Rect* r) {
  before_write();  // a fill waiting is made with the clip it was asked under
  has_clip_ = r != nullptr;
  if (r) {
    clip_ = *r;
    // Negative sizes become 0, which clips everything away.
    clip_px_ = {to_pixel(std::floor(r->x)), to_pixel(std::floor(r->y)), std::max(to_pixel(std::ceil(r->w)), 0),
                std::max(to_pixel(std::ceil(r->h)), 0)};
  }
  // While recording, the renderer is left alone; begin_mark applies the clip from the fields.
  if (!marks_) apply_clip();
}

void Painter::apply_clip() {
  if (!has_clip_ && !has_limit_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // A clip and a limit that do not meet give an empty rectangle. That must still reach SDL as a
  // rectangle, because null would lift clipping altogether.
  const PixelBox c = has_clip_ && has_limit_ ? intersect(clip_px_, limit_) : has_clip_ ? clip_px_ : limit_;
  const SDL_Rect rect{c.x, c.y, c.w, c.h};  // an empty clip draws nothing
  SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine::render
