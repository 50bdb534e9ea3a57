#include "engine/render/picture_blit.hpp"

#include <SDL.h>
#include <libyuv/convert_argb.h>
#include <libyuv/scale_argb.h>

#include <cstddef>
#include <vector>

#include "engine/render/blend_fill.hpp"

namespace engine::render::detail {

void i420_to_argb(const std::uint8_t* y, int y_pitch, const std::uint8_t* u, int u_pitch, const std::uint8_t* v,
                  int v_pitch, std::uint32_t* argb, int width, int height) {
  libyuv::I420ToARGB(y, y_pitch, u, u_pitch, v, v_pitch, reinterpret_cast<std::uint8_t*>(argb), width * 4, width,
                     height);
}

namespace {

bool argb(const SDL_Surface* s) { return s && s->format->format == SDL_PIXELFORMAT_ARGB8888; }
// A target may also leave the alpha byte unused (a window's surface): the same layout.
bool argb_target(const SDL_Surface* s) { return argb(s) || (s && s->format->format == SDL_PIXELFORMAT_RGB888); }

// The pixels of `region` inside `source`, or null when it does not lie inside.
const std::uint8_t* region_pixels(const SDL_Surface* source, const SDL_Rect& region) {
  if (region.x < 0 || region.y < 0 || region.w <= 0 || region.h <= 0 || region.x + region.w > source->w ||
      region.y + region.h > source->h)
    return nullptr;
  return static_cast<const std::uint8_t*>(source->pixels) + static_cast<std::ptrdiff_t>(region.y) * source->pitch +
         static_cast<std::ptrdiff_t>(region.x) * 4;
}

// Where `to` (which may lie partly off `target`) is visible in it and in `clip`; false when nowhere.
bool visible_part(const SDL_Surface* target, const SDL_Rect& to, const SDL_Rect& clip, SDL_Rect& visible) {
  const SDL_Rect bounds{0, 0, target->w, target->h};
  return SDL_IntersectRect(&to, &bounds, &visible) && SDL_IntersectRect(&visible, &clip, &visible);
}

bool fits(const SDL_Surface* source, const SDL_Surface* target, const SDL_Rect& to) {
  return argb(source) && argb_target(target) && to.w > 0 && to.h > 0 && to.w <= 32768 && to.h <= 32768;
}

}  // namespace

bool scale_fits(const SDL_Surface* source, const SDL_Rect& region, const SDL_Surface* target, const SDL_Rect& to) {
  return fits(source, target, to) && region_pixels(source, region);
}

bool scale_region_blit(const SDL_Surface* source, const SDL_Rect& region, SDL_Surface* target, const SDL_Rect& to,
                       const SDL_Rect& clip) {
  if (!fits(source, target, to)) return false;
  const std::uint8_t* from = region_pixels(source, region);
  if (!from) return false;
  SDL_Rect visible;
  if (!visible_part(target, to, clip, visible)) return true;
  // libyuv takes the whole destination's origin (which may lie off the target) and the part to
  // write relative to it; it only writes that part.
  const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(to.y) * target->pitch + static_cast<std::ptrdiff_t>(to.x) * 4;
  auto* origin = reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(target->pixels) + static_cast<std::uintptr_t>(offset));
  const int ok = libyuv::ARGBScaleClip(from, source->pitch, region.w, region.h, origin, target->pitch, to.w, to.h,
                                       visible.x - to.x, visible.y - to.y, visible.w, visible.h, libyuv::kFilterBilinear);
  return ok == 0;
}

bool scale_blit(const SDL_Surface* source, SDL_Surface* target, const SDL_Rect& to, const SDL_Rect& clip) {
  return source && scale_region_blit(source, {0, 0, source->w, source->h}, target, to, clip);
}

bool scale_blend_blit(const SDL_Surface* source, const SDL_Rect& region, SDL_Surface* target, const SDL_Rect& to,
                      const SDL_Rect& clip, std::uint8_t alpha) {
  if (!fits(source, target, to)) return false;
  const std::uint8_t* from = region_pixels(source, region);
  if (!from) return false;
  SDL_Rect visible;
  if (!visible_part(target, to, clip, visible)) return true;
  // The visible part scaled into a scratch picture of its own size, then blended from there.
  static std::vector<std::uint32_t> scratch;
  scratch.resize(static_cast<std::size_t>(visible.w) * static_cast<std::size_t>(visible.h));
  auto* out = reinterpret_cast<std::uint8_t*>(scratch.data());
  const int pitch = visible.w * 4;
  // The scratch stands where the visible part is: its origin is that of `to` relative to it.
  const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(to.y - visible.y) * pitch + static_cast<std::ptrdiff_t>(to.x - visible.x) * 4;
  auto* origin = reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(out) + static_cast<std::uintptr_t>(offset));
  if (libyuv::ARGBScaleClip(from, source->pitch, region.w, region.h, origin, pitch, to.w, to.h, visible.x - to.x,
                            visible.y - to.y, visible.w, visible.h, libyuv::kFilterBilinear) != 0)
    return false;
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(out, visible.w, visible.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!view) return false;
  blend_blit(view, 0, 0, target, visible.x, visible.y, visible.w, visible.h, alpha);
  SDL_FreeSurface(view);
  return true;
}

}  // namespace engine::render::detail
