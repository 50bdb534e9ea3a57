#pragma once
#include "engine/anim/clip_player.hpp"
#include "engine/tween/tween.hpp"

namespace engine::anim {

// Tweens the player's tint from its current value to `to`; the tween belongs to the
// player's object and ends quietly with the player.
inline tween::Tween tint(ClipPlayer* player, Color to, float seconds) {
  if (!player) return {};
  return tween::property<Color>(
      player->object(), [player] { return player->tint(); }, [player](const Color& c) { player->set_tint(c); }, to,
      seconds, player);
}

}  // namespace engine::anim
