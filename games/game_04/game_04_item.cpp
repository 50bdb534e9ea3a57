/*
 * Paints the picture by revealing a pattern sprite through the image's fill amount. m_IsClickable
 * works as the busy flag: it is true from the start of a fill until FillEnded().
 */
#include "games/game_04/game_04_item.hpp"

#include "game/motion_helpers.hpp"
#include "game/stage_lists.hpp"
#include "games/game_04/game_04_p02.hpp"

namespace {
constexpr const char* kFill = "FillRoutine";
constexpr float kFillStep = 0.05f;
}  // namespace

void vemo_b_kor_game_04_Item::FillColor() {
  if (m_IsClickable || m_iPattern == -1) return;
  m_IsClickable = true;
  if (m_Image) m_Image->set_sprite(at_value(m_Pattern, m_iPattern));
  if (m_IsFill) {
    if (m_Image) m_Image->fill_amount = 1;
    FillEnded();
  } else {
    // From empty, steps of 0.05 take about 20 frames.
    start_routine(kFill, FillImage(m_Image, kFillStep, [this] { FillEnded(); }));
  }
  if (master) master->SetCompleteInteractable(true);
}

void vemo_b_kor_game_04_Item::FillEnded() {
  m_IsFill = true;
  m_IsClickable = false;
}

void vemo_b_kor_game_04_Item::Reset() {
  // Stopped first, so that a running fill cannot raise fill_amount again or end in FillEnded().
  stop_routine(kFill);
  m_IsFill = false;
  m_IsClickable = false;
  m_iPattern = -1;
  if (m_Image) m_Image->fill_amount = 0;
}
