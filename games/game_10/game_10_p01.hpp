#pragma once
#include "game/word_title_page.hpp"

// Title page of the friend-behind-the-door game: the title word at rest, the title narration
// while the title picture pulses, then the next button twinkles.
class vemo_b_kor_game_10_p01 : public WordTitlePage {
 public:
  engine::Ref<engine::Object> m_WordObj;

  vemo_b_kor_game_10_p01() : WordTitlePage({}) {}

  void Initialize() override;
  void Clip_Callback(engine::anim::ClipPlayer* clip) override;
};
