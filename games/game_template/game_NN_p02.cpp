/*
 * Opens for idle hints once the narration ends, then judges taps.
 */
#include "games/game_template/game_NN_p02.hpp"

void vemo_b_kor_game_NN_p02::Initialize() {
  m_IsLock = false;
  CallNarration("Nar_01", [this] { m_IsCheckInteractive = true; });
}

void vemo_b_kor_game_NN_p02::OnPicture(int index) {
  if (m_IsLock) return;
  m_fTime = 0;
  if (index != 0) {
    CallEffect("fail");
    return;
  }
  // Locks first, so a second tap cannot start the ending twice.
  m_IsLock = true;
  m_IsCheckInteractive = false;
  PlayStarBurst();
  SucceedThenEndEvent("Nar_Success");
}

void vemo_b_kor_game_NN_p02::ShowNoticeEffect() { Narrate("Nar_01"); }
