#include "games/game_04/game_04_p01.hpp"

void vemo_b_kor_game_04_p01::awake() {
  vemo_b_kor_game_page_origin01::awake();
  if (nextPageBtn) nextPageBtn->object()->set_active(true);
}

void vemo_b_kor_game_04_p01::Initialize() {
  auto title = CallSndFn("Nar_Title_01", [this] { TwinkleNextButton(); });
  if (Audio_Controller* table = SoundTable()) table->naSndItem = title;
}
