#include "games/game_07/game_07_p01.hpp"

void vemo_b_kor_game_07_p01::awake() {
  vemo_b_kor_game_page_origin01::awake();
  if (m_WordClip)
    wordListener_ = m_WordClip->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); });
  if (nextPageBtn) nextPageBtn->object()->set_active(true);
  if (m_WordClip) m_WordClip->set_sequence("play_1", true);
}

void vemo_b_kor_game_07_p01::on_destroy() {
  if (m_WordClip && wordListener_) m_WordClip->remove_finished_listener(wordListener_);
}

void vemo_b_kor_game_07_p01::on_enable() {
  vemo_b_kor_game_page_origin01::on_enable();
  if (m_Face) m_Face->transform().position = {0, 0, 0};
}

void vemo_b_kor_game_07_p01::OnFirstStart() {
  m_IsInit = true;
  Initialize();
}

void vemo_b_kor_game_07_p01::Initialize() {
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
}

void vemo_b_kor_game_07_p01::Clip_Callback(engine::anim::ClipPlayer* clip) {
  // After a pass the word goes on resting in "idle_1".
  if (!clip || !clip->is_playing()) return;
  clip->set_sequence("idle_1", true);
}
