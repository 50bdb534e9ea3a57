#include "games/game_12/game_12_p01.hpp"

void vemo_b_kor_game_12_p01::awake() {
  vemo_b_kor_game_page_origin01::awake();
  if (m_WordClip)
    wordListener_ = m_WordClip->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); });
}

void vemo_b_kor_game_12_p01::on_destroy() {
  if (m_WordClip && wordListener_) m_WordClip->remove_finished_listener(wordListener_);
}

void vemo_b_kor_game_12_p01::Initialize() { CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); }); }

void vemo_b_kor_game_12_p01::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !m_WordClip || !clip->is_playing()) return;
  if (vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string()) != m_WordClip->name()) return;
  clip->go_to_and_stop(clip->current_sequence_frames().last);
}
