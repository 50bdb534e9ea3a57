#pragma once

namespace engine::anim {

class ClipPlayer;

// Shows the player's current frame: the picture goes to the object's SpriteRenderer or
// ui::Image (frames without a picture leave it as it is), the tint to its colour.
void show_frame(ClipPlayer& player, bool tint_changed);

}  // namespace engine::anim
