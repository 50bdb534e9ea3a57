#include "games/game_05/game_05_p01.hpp"

void vemo_b_kor_game_05_p01::awake() {
  vemo_b_kor_game_page_origin01::awake();
  if (m_WordClip) wordListener_ = m_WordClip->add_finished_listener([](engine::anim::ClipPlayer&) {});
  if (nextPageBtn) nextPageBtn->object()->set_active(true);
  if (m_WordClip) m_WordClip->set_sequence("idle_1", true);
}

void vemo_b_kor_game_05_p01::on_destroy() {
  if (m_WordClip && wordListener_) m_WordClip->remove_finished_listener(wordListener_);
}

void vemo_b_kor_game_05_p01::Initialize() {
  auto crunch = CallSndFn("Fx_EatApple");
  if (Audio_Controller* table = SoundTable()) table->fxSndItem = crunch;
  invoke("PlayTitle", 0.4, [this] { PlayTitle(); });
}

void vemo_b_kor_game_05_p01::PlayTitle() {
  auto sound = CallSndFn("Nar_Title_01", [this] { TwinkleNextButton(); });
  if (Audio_Controller* table = SoundTable()) table->naSndItem = sound;
}

void vemo_b_kor_game_05_p01::ShowRightBtn() {
  if (nextPageBtn) nextPageBtn->object()->set_active(true);
}
