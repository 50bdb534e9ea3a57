#pragma once
#include "game/word_title_page.hpp"

// Title page: the title narration, then the next button twinkles.
class vemo_b_kor_game_NN_p01 : public WordTitlePage {
 public:
  vemo_b_kor_game_NN_p01() : WordTitlePage({}) {}
};
