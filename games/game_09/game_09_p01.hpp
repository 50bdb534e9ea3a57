#pragma once
#include "game/page_origin01.hpp"

// Title page of the greeting card game: the title narration, then the next button twinkles.
class vemo_b_kor_game_09_p01 : public vemo_b_kor_game_page_origin01 {
 public:
  void Initialize() override;
};
