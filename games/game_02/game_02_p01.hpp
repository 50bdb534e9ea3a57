#pragma once
#include "game/page_origin01.hpp"

// Title page of the dress-up game: a sparkle and the title narration, then the next button twinkles.
class vemo_b_kor_game_02_p01 : public vemo_b_kor_game_page_origin01 {
 protected:
  void on_enable() override;
  void Initialize() override;
};
