/*
 * Plays the title narration, then makes the next button twinkle.
 */
#include "games/game_04/game_04_p01.hpp"

void vemo_b_kor_game_04_p01::Initialize() {
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
}
