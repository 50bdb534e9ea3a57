#pragma once
#include "game/word_title_page.hpp"

// Title page of the car sticker game: the title word plays once and rests on its last frame, the title narration plays and the next button twinkles.
class vemo_b_kor_game_12_p01 : public WordTitlePage {
 public:
  vemo_b_kor_game_12_p01() : WordTitlePage({.wordSequence = "play_1"}) {}

  void Clip_Callback(engine::anim::ClipPlayer* clip) override;
};
