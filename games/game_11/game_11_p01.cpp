/*
 * Moves the title word's clip on from "play_1" to "idle_1" when it finishes, ignoring clips of
 * other names.
 */
#include "games/game_11/game_11_p01.hpp"

void vemo_b_kor_game_11_p01::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !m_WordClip || !clip->is_playing()) return;
  if (vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string()) != m_WordClip->name()) return;
  if (clip->current_sequence() == "play_1") clip->set_sequence("idle_1", true);
}
