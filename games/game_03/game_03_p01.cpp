#include "games/game_03/game_03_p01.hpp"

void vemo_b_kor_game_03_p01::awake() {
  vemo_b_kor_game_page_origin01::awake();
  if (nextPageBtn) nextPageBtn->object()->set_active(true);
}

void vemo_b_kor_game_03_p01::Initialize() {
  if (Audio_Controller* table = SoundTable()) {
    table->fxSndItem = objectManager ? objectManager->PlaySnd("Fx_Brush") : nullptr;
  }
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
}
