/*
 * Pairs a target texture with a way to copy its pixels back to memory. Reading turns the wanted
 * area into whole pixels, points the renderer at the texture for the copy and then restores the
 * earlier target.
 */
#include "engine/render/render_target.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/log.hpp"
#include "engine/render/render_context.hpp"

namespace engine::render {

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height) {
  return std::shared_ptr<RenderTarget>(new RenderTarget(Texture::create_target(width, height)));
}

PixelImage RenderTarget::read_pixels(std::optional<Rect> area) const {
  SDL_Renderer* r = detail::renderer();
  if (!r) return {};
  SDL_Texture* tex = texture_->sdl_texture(r);
  if (!tex) return {};
  SDL_Rect full{0, 0, width(), height()};
  SDL_Rect want = full;
  if (area) {
    // Edges round to the nearest pixel and are then cut to the target. On a 100x100 target, {90,
    // 90, 20, 20} yields a 10x10 image; an area wholly outside yields an empty one.
    want = {static_cast<int>(std::lround(area->x)), static_cast<int>(std::lround(area->y)),
            static_cast<int>(std::lround(area->w)), static_cast<int>(std::lround(area->h))};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&want, &full, &clipped)) return {};
    want = clipped;
  }
  PixelImage image(want.w, want.h);
  // Remembered so that a read in the middle of other drawing does not redirect what follows.
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, tex);
  if (SDL_RenderReadPixels(r, &want, SDL_PIXELFORMAT_RGBA32, image.data().data(), want.w * 4) != 0)
    log::error(std::string("read pixels: ") + SDL_GetError());
  SDL_SetRenderTarget(r, previous);
  return image;
}

}  // namespace engine::render
