/*
 * Plays the title sounds; the narration's end starts the button twinkling.
 */
#include "games/game_03/game_03_p01.hpp"

void vemo_b_kor_game_03_p01::Initialize() {
  PlayEffect("Fx_Brush");
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
}
