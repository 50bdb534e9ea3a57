/*
 * Converts I420 video pictures to ARGB and draws ARGB surfaces scaled onto another, both through
 * libyuv.
 */
#include "engine/render/picture_blit.hpp"

#include <SDL.h>
#include <libyuv/convert_argb.h>
#include <libyuv/scale_argb.h>

#include <cstddef>

namespace engine::render::detail {

void i420_to_argb(const std::uint8_t* y, int y_pitch, const std::uint8_t* u, int u_pitch, const std::uint8_t* v,
                  int v_pitch, std::uint32_t* argb, int width, int height) {
  libyuv::I420ToARGB(y, y_pitch, u, u_pitch, v, v_pitch, reinterpret_cast<std::uint8_t*>(argb), width * 4, width,
                     height);
}

// Clips the destination to the target and to clip, then lets libyuv scale into that part. A
// rectangle wholly outside returns true: nothing needs drawing, so the caller must not fall back
// to another path.
bool scale_blit(const SDL_Surface* source, SDL_Surface* target, const SDL_Rect& to, const SDL_Rect& clip) {
  if (!source || !target || source->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      target->format->format != SDL_PIXELFORMAT_ARGB8888 || to.w <= 0 || to.h <= 0 || to.w > 32768 || to.h > 32768)
    return false;
  const SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&to, &bounds, &visible) || !SDL_IntersectRect(&visible, &clip, &visible)) return true;
  // libyuv takes the whole destination's origin (which may lie off the target) and the part to
  // write relative to it; it only writes that part.
  const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(to.y) * target->pitch + static_cast<std::ptrdiff_t>(to.x) * 4;
  auto* origin = reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(target->pixels) + static_cast<std::uintptr_t>(offset));
  const int ok = libyuv::ARGBScaleClip(static_cast<const std::uint8_t*>(source->pixels), source->pitch, source->w, source->h,
                                       origin, target->pitch, to.w, to.h, visible.x - to.x, visible.y - to.y, visible.w,
                                       visible.h, libyuv::kFilterBilinear);
  return ok == 0;
}

}  // namespace engine::render::detail
