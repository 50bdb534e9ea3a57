/*
 * Draws one camera's view through a Painter: it switches SDL to the camera's target, clips to the
 * viewport, lays the background, then gathers, sorts and draws the visible items. The item list is
 * built anew on each call. Marks and limit only configure the painter, so full drawing, marking
 * and partial redrawing follow the same path.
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

void render_camera(Camera& camera, std::vector<DrawMark>* marks, const PixelBox* limit) {
  SDL_Renderer* r = renderer();
  if (!r || !Runtime::exists()) return;
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (camera.target()) SDL_SetRenderTarget(r, camera.target()->texture()->sdl_texture(r));

  Painter painter(r);
  painter.set_fingerprint(marks);
  painter.set_limit(limit);
  const Rect pr = camera.pixel_rect();
  const Rect clip{std::floor(pr.x), std::floor(pr.y), std::ceil(pr.w), std::ceil(pr.h)};
  painter.set_clip(&clip);
  if (camera.clear_flags == ClearFlags::solid_color) {
    // On the screen the view's ground continues its bands' ground, to the last row and column
    // its clip takes (the pictures need not cover them). Made only if the first picture does
    // not hide it.
    const float ground_top = camera.band_ground.a > 0 && !camera.target()
                                 ? std::clamp(static_cast<float>(camera.band_ground_top()), clip.y, clip.y + clip.h)
                                 : clip.y + clip.h;
    // Without band ground, ground_top is the clip's bottom and this covers it all. With a clip of
    // rows 0 to 600 and ground from row 450, the background takes 450 rows and the ground 150.
    painter.fill_rect_under({clip.x, clip.y, clip.w, ground_top - clip.y}, camera.background);
    if (ground_top < clip.y + clip.h)
      painter.fill_rect_under({clip.x, ground_top, clip.w, clip.y + clip.h - ground_top}, camera.band_ground);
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
      // Drawable is not derived from Component, so the cast looks across to the object's other
      // base and gives null for components that do not draw.
      auto* d = dynamic_cast<Drawable*>(c.get());
      if (!d || !c->enabled() || !d->visible_to(camera)) continue;
      // Order and depth are read once, so the sort compares fixed values and makes no virtual
      // calls.
      items.push_back({d, d->draw_order(), d->draw_depth(), items.size()});
    }
  });
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    // With equal order, depth 5 is drawn before depth 2, so the nearer item lands on top.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
  DrawContext ctx{painter, camera};
  for (auto& it : items) it.d->draw(ctx);

  painter.set_clip(nullptr);
  if (camera.target()) SDL_SetRenderTarget(r, previous);
}

}  // namespace engine::render::detail
