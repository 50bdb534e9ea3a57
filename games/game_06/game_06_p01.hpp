#pragma once
#include "game/word_title_page.hpp"

// Title page of the lens game: the elephant trumpets, the title narration plays over the title
// word, then the next button twinkles.
class vemo_b_kor_game_06_p01 : public WordTitlePage {
 public:
  vemo_b_kor_game_06_p01() : WordTitlePage({.wordSequence = "play_1", .effect = "Fx_Elephant", .titleDelay = 0.4}) {}

  void Clip_Callback(engine::anim::ClipPlayer* clip) override;
};
