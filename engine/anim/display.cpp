/*
 * Copies a player's current picture, and the tint when it changed, to the component that draws the
 * player's object.
 */
#include "engine/anim/display.hpp"

#include "engine/anim/clip_player.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"

namespace engine::anim {

void show_frame(ClipPlayer& player, bool tint_changed) {
  Object* o = player.object();
  if (!o) return;
  auto sprite = player.current_sprite();
  if (auto* r = o->get_component<render::SpriteRenderer>()) {
    if (sprite) r->sprite = std::move(sprite);
    if (tint_changed) r->color = player.tint();
    return;
  }
  // Reached only when the object has no SpriteRenderer, so with both components present the image
  // stays untouched.
  if (auto* img = o->get_component<ui::Image>()) {
    if (sprite) img->sprite = std::move(sprite);
    if (tint_changed) img->color = player.tint();
  }
}

}  // namespace engine::anim
