#include "games/game_02/game_02_p01.hpp"

#include "engine/tween/tween.hpp"

void vemo_b_kor_game_02_p01::on_enable() {
  // Replaces the base activation: no InitPage, so the next page is page 1.
  CancelPending();
}

void vemo_b_kor_game_02_p01::Initialize() {
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
  if (objectManager) objectManager->PlaySnd("Fx_ClothesEffect");
}
