#pragma once
#include "game/word_title_page.hpp"

// Title page of the hair, body and face game: the title narration over the animated title
// word, then the next button twinkles.
class vemo_b_kor_game_07_p01 : public WordTitlePage {
 public:
  engine::Ref<engine::Object> m_Face;
  bool m_IsInit = false;

  vemo_b_kor_game_07_p01() : WordTitlePage({.wordSequence = "play_1"}) {}

  void Clip_Callback(engine::anim::ClipPlayer* clip) override;

 protected:
  void on_enable() override;
  void OnFirstStart() override;
};
