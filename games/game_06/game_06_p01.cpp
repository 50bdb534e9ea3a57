#include "games/game_06/game_06_p01.hpp"

void vemo_b_kor_game_06_p01::Clip_Callback(engine::anim::ClipPlayer* clip) {
  // Once "play_1" has played out, the word rests on its last frame.
  if (!clip || !clip->is_playing() || clip->current_sequence() != "play_1") return;
  clip->go_to_and_stop(clip->frame_count());
}
