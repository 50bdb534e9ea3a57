/*
 * Starts the brush sound and keeps its handle in the sound table, while the title narration's
 * callback makes the next button twinkle.
 */
#include "games/game_03/game_03_p01.hpp"

void vemo_b_kor_game_03_p01::Initialize() {
  if (Audio_Controller* table = SoundTable()) {
    table->fxSndItem = objectManager ? objectManager->PlaySnd("Fx_Brush") : nullptr;
  }
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
}
