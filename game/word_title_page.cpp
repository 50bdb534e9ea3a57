/*
 * Ties the title word's clip to the page opening; awake adds the listener before it starts the
 * first sequence.
 */
#include "game/word_title_page.hpp"

void WordTitlePage::awake() {
  vemo_b_kor_game_page_origin01::awake();
  if (!m_WordClip) return;
  wordListener_ = m_WordClip->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); });
  m_WordClip->set_sequence(opening_.wordSequence, true);
}

// A listener number of 0 means that none was added, so there is nothing to remove.
void WordTitlePage::on_destroy() {
  if (m_WordClip && wordListener_) m_WordClip->remove_finished_listener(wordListener_);
}

void WordTitlePage::Initialize() {
  // Without an effect the title plays at once and titleDelay is not used.
  if (opening_.effect.empty()) {
    PlayTitle();
    return;
  }
  CallEffect(opening_.effect);
  invoke("PlayTitle", opening_.titleDelay, [this] { PlayTitle(); });
}

void WordTitlePage::PlayTitle() {
  CallNarration("Nar_Title_01", [this] { TwinkleNextButton(); });
}

void WordTitlePage::Clip_Callback(engine::anim::ClipPlayer*) {}
