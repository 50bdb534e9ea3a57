/*
 * Turns a dropped or clicked answer piece into a right or wrong result for its page. SetAnswer
 * marks the piece when a stage is set up; a drop or CheckAnswer then leads to OnClickCorrect,
 * which reports to the page through OnEvent, or to a return to m_OriginPos with the wrong-answer
 * signal.
 */
#include "games/game_01/game_01_item.hpp"
#include "game/answers.hpp"

#include "engine/core/log.hpp"
#include "games/game_01/game_01_p02.hpp"

// A piece without a page counts as locked.
bool vemo_b_kor_game_01_Item::locked() const { return !master || master->IsLock(); }

const engine::render::Camera* vemo_b_kor_game_01_Item::drop_camera() const {
  return master ? master->m_UICamera.get() : nullptr;
}

DropLanding vemo_b_kor_game_01_Item::on_taken(engine::Object&) {
  OnClickCorrect();
  return DropLanding::Stay;
}

DropLanding vemo_b_kor_game_01_Item::on_refused(engine::Object* under) {
  // Both branches send the piece back; only this one also restarts the page's idle time.
  if (m_IsCorrect && under) {
    engine::log::info("error3");
    OnClickWrong();
  } else {
    ReturnOriginPosition();
  }
  return DropLanding::Stay;
}

void vemo_b_kor_game_01_Item::SetAnswer(bool isCorrect) {
  m_IsCorrect = isCorrect;
  if (m_btn) m_btn->interactable = true;
}

void vemo_b_kor_game_01_Item::UnActive() {
  if (m_btn) m_btn->interactable = false;
}

void vemo_b_kor_game_01_Item::CheckAnswer() {
  if (m_IsCorrect)
    OnClickCorrect();
  else
    OnClickWrong();
}

void vemo_b_kor_game_01_Item::OnClickWrong() {
  if (master) master->m_fTime = 0;
  ReturnOriginPosition();
}

void vemo_b_kor_game_01_Item::ReturnOriginPosition() {
  object()->set_world_position(m_OriginPos);
  WrongAnswer(master ? master->objectManager.get() : nullptr, object());
}

void vemo_b_kor_game_01_Item::OnClickCorrect() {
  if (master) RightAnswer(master->objectManager.get());
  if (master) master->OnEvent();
  // Put back before hiding, so the piece is at its starting place when it is shown again.
  object()->set_world_position(m_OriginPos);
  if (effectYoyo) effectYoyo->set_active(false);
  object()->set_active(false);
}
