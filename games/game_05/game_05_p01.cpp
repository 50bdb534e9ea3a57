/*
 * Shows the next-page button at once, if there is one.
 */
#include "games/game_05/game_05_p01.hpp"

void vemo_b_kor_game_05_p01::ShowRightBtn() {
  if (nextPageBtn) nextPageBtn->object()->set_active(true);
}
