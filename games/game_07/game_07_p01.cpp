#include "games/game_07/game_07_p01.hpp"

void vemo_b_kor_game_07_p01::on_enable() {
  WordTitlePage::on_enable();
  if (m_Face) m_Face->transform().position = {0, 0, 0};
}

void vemo_b_kor_game_07_p01::OnFirstStart() {
  m_IsInit = true;
  Initialize();
}

void vemo_b_kor_game_07_p01::Clip_Callback(engine::anim::ClipPlayer* clip) {
  // After a pass the word goes on resting in "idle_1".
  if (!clip || !clip->is_playing()) return;
  clip->set_sequence("idle_1", true);
}
