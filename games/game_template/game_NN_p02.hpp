#pragma once
#include "game/stage_game_page.hpp"

// Game page: two pictures; tapping the right one ends the game with the end popup, the other
// one says no.
class vemo_b_kor_game_NN_p02 : public StageGamePage {
 public:
  vemo_b_kor_game_NN_p02() : StageGamePage({.stages = 1, .starBurst = true}) {}

  void Initialize() override;
  // A picture's button, `"args": [index]`; picture 0 is the right one.
  void OnPicture(int index);

 protected:
  void ShowNoticeEffect() override;
};
