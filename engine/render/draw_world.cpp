/*
 * Draws one camera's view in a fixed sequence: select the render target, clip to the viewport,
 * clear it if asked, then collect, sort and draw the visible items. The target is switched before
 * the clip is set because SDL keeps clip state per target.
 */
#include "engine/render/draw_world.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_context.hpp"

namespace engine::render::detail {

void render_camera(Camera& camera) {
  SDL_Renderer* r = renderer();
  if (!r || !Runtime::exists()) return;
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (camera.target()) SDL_SetRenderTarget(r, camera.target()->texture()->sdl_texture(r));

  Painter painter(r);
  const Rect pr = camera.pixel_rect();
  // Origin is rounded down and size up, each on its own: x 10.5 and w 20.2 become 10 and 21.
  const Rect clip{std::floor(pr.x), std::floor(pr.y), std::ceil(pr.w), std::ceil(pr.h)};
  painter.set_clip(&clip);
  if (camera.clear_flags == ClearFlags::solid_color) {
    Color bg = camera.background;
    bg.a = 1;
    const auto c = bg;
    // Without blending the fill replaces whatever the viewport held.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(std::lround(c.r * 255)), static_cast<Uint8>(std::lround(c.g * 255)),
                           static_cast<Uint8>(std::lround(c.b * 255)), 255);
    const SDL_FRect fr{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderFillRectF(r, &fr);
  }

  struct Item {
    Drawable* d;
    int order;
    float depth;
    std::size_t index;
  };
  std::vector<Item> items;
  Runtime::current().for_each_object([&](Object& o) {
    if (!camera.layer_visible(o.layer())) return;
    for (const auto& c : o.components()) {
      auto* d = dynamic_cast<Drawable*>(c.get());
      if (!d || !c->enabled() || !d->visible_to(camera)) continue;
      items.push_back({d, d->draw_order(), d->draw_depth(), items.size()});
    }
  });
  // Items given as (order, depth) draw as (0, 5), (0, 2), (1, 9): order decides first, and depth
  // only among equals.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
  DrawContext ctx{painter, camera};
  for (auto& it : items) it.d->draw(ctx);

  painter.set_clip(nullptr);
  // The previous target may be null, which SDL takes as the default target.
  if (camera.target()) SDL_SetRenderTarget(r, previous);
}

}  // namespace engine::render::detail
