#include "games/game_06/game_06_p01.hpp"

void vemo_b_kor_game_06_p01::awake() {
  vemo_b_kor_game_page_origin01::awake();
  if (m_WordClip)
    wordListener_ = m_WordClip->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); });
  if (nextPageBtn) nextPageBtn->object()->set_active(true);
  if (m_WordClip) m_WordClip->set_sequence("play_1", true);
}

void vemo_b_kor_game_06_p01::on_destroy() {
  if (m_WordClip && wordListener_) m_WordClip->remove_finished_listener(wordListener_);
}

void vemo_b_kor_game_06_p01::Initialize() {
  CallEffect("Fx_Elephant");
  invoke("PlayTitle", 0.4, [this] { PlayTitle(); });
}

void vemo_b_kor_game_06_p01::PlayTitle() {
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
}

void vemo_b_kor_game_06_p01::Clip_Callback(engine::anim::ClipPlayer* clip) {
  // Once "play_1" has played out, the word rests on its last frame.
  if (!clip || !clip->is_playing() || clip->current_sequence() != "play_1") return;
  clip->go_to_and_stop(clip->frame_count());
}
