#pragma once
#include "game/word_title_page.hpp"

// Title page of the family game: the family laughs, the title narration plays over the title
// word, then the next button twinkles.
class vemo_b_kor_game_08_p01 : public WordTitlePage {
 public:
  vemo_b_kor_game_08_p01() : WordTitlePage({.effect = "Fx_FamilyLaugh", .titleDelay = 0.5}) {}

  void Clip_Callback(engine::anim::ClipPlayer* clip) override;
};
