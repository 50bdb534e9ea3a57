#pragma once
#include "game/word_title_page.hpp"

// Title page of the feeding game: a crunch, then the title narration, then the next button twinkles.
class vemo_b_kor_game_05_p01 : public WordTitlePage {
 public:
  vemo_b_kor_game_05_p01() : WordTitlePage({.effect = "Fx_EatApple", .titleDelay = 0.4}) {}

  void DelayShowTitleObj() { ++m_iIndex; }
  void ShowRightBtn();
};
