#include "games/game_08/game_08_p01.hpp"

void vemo_b_kor_game_08_p01::Clip_Callback(engine::anim::ClipPlayer* clip) {
  // The word animates once and holds on its last frame.
  if (!clip || !clip->is_playing()) return;
  clip->go_to_and_stop(clip->frame_count());
}
