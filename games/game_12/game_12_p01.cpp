/*
 * Stops the title word on its last frame when the playing clip's name matches that of m_WordClip.
 */
#include "games/game_12/game_12_p01.hpp"

void vemo_b_kor_game_12_p01::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !m_WordClip || !clip->is_playing()) return;
  if (vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string()) != m_WordClip->name()) return;
  clip->go_to_and_stop(clip->current_sequence_frames().last);
}
