#include "games/game_02/game_02_p02.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "game/stage_lists.hpp"
#include "games/game_02/game_02_manager.hpp"

namespace {
constexpr float kReferenceFrame = 1.0f / 60.0f;
}

void vemo_b_kor_game_02_p02::awake() {
  GamePageCommon::awake();
}

void vemo_b_kor_game_02_p02::PaintFrames(float alpha) {
  for (const auto& frame : m_Frame)
    if (frame) frame->color = {color.r, color.g, color.b, alpha};
}

void vemo_b_kor_game_02_p02::ResetPage() {
  m_IsCheck = false;
  color = {1, 1, 1, 1};
  StopPageSounds();
  CancelPending();
  if (auto* boy = at(m_Person, 0)) boy->set_sprite(at_value(m_BoySprite, 0));
  if (auto* girl = at(m_Person, 1)) girl->set_sprite(at_value(m_GirlSprite, 0));
  f = 1;
  PaintFrames(1);
  if (auto* manager = vemo_b_kor_game_02_manager::Instance()) manager->CallNarSound("Nar_01");
}

// The frames fade out and in by time: m_value per sixtieth of a second at any frame rate.
void vemo_b_kor_game_02_p02::update() {
  const float dt = engine::Runtime::current().time().delta;
  const float step = m_value * dt / kReferenceFrame;
  // At a turn the rest of the step goes the other way, so no time is lost.
  f += m_IsCheck ? step : -step;
  if (f >= 1) {
    f = 2 - f;
    m_IsCheck = false;
  } else if (f <= 0) {
    f = -f;
    m_IsCheck = true;
  }
  f = std::clamp(f, 0.0f, 1.0f);
  PaintFrames(f);
}

void vemo_b_kor_game_02_p02::SelectMode(int i) {
  m_iMode = i;
  if (auto* manager = vemo_b_kor_game_02_manager::Instance()) manager->SetMode(i);
  if (objectManager) objectManager->TouchSndFn(nullptr);
  if (i == 1) {
    if (auto* girl = at(m_Person, 1)) girl->set_sprite(at_value(m_GirlSprite, 1));
  } else if (i == 0) {
    if (auto* boy = at(m_Person, 0)) boy->set_sprite(at_value(m_BoySprite, 1));
  }
  if (objectManager) objectManager->MoveNextPage();
}
