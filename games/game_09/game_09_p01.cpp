/*
 * Starts the title narration with the next button's twinkle as its follow-up.
 */
#include "games/game_09/game_09_p01.hpp"

void vemo_b_kor_game_09_p01::Initialize() {
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
}
