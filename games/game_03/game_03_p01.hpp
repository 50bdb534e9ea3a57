#pragma once
#include "game/page_origin01.hpp"

// Title page of the brushing game: the brush sound and the title narration together, then the
// next button twinkles.
class vemo_b_kor_game_03_p01 : public vemo_b_kor_game_page_origin01 {
 protected:
  void Initialize() override;
};
