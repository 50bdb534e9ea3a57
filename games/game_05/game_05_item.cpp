/*
 * Handles one draggable answer: a correct one is reported to the page and hidden, a wrong one goes
 * back to its place. Drops and CheckAnswer both end in Delivered or ReturnOriginPosition, and the
 * page's lock and idle state are reached through master.
 */
#include "games/game_05/game_05_item.hpp"
#include "game/answers.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/rect_layout.hpp"
#include "games/game_05/game_05_p02.hpp"

// An item without a master counts as locked, so CheckAnswer returns before Delivered would use it.
bool vemo_b_kor_game_05_Item::locked() const { return !master || master->IsLock(); }

void vemo_b_kor_game_05_Item::SetItem(std::shared_ptr<engine::render::Sprite> sprite, bool isCorrect) {
  m_IsCorrect = isCorrect;
  if (m_Image) {
    m_Image->set_sprite(std::move(sprite));
    m_Image->set_native_size();
  }
  // Read after the image has taken its native size, so a rect changed by that is the one measured.
  if (boxCollider2D) boxCollider2D->size = engine::ui::rect_size(*object());
}

const engine::render::Camera* vemo_b_kor_game_05_Item::drop_camera() const {
  return master ? master->m_UICamera.get() : nullptr;
}

void vemo_b_kor_game_05_Item::on_drag_started() {
  if (Audio_Controller* table = master->SoundTable()) table->NaSndStop();
}

DropLanding vemo_b_kor_game_05_Item::on_taken(engine::Object&) {
  master->StopBlink();
  master->m_IsCheckInteractive = true;
  master->m_fTime = 0;
  Delivered();
  return DropLanding::Stay;
}

DropLanding vemo_b_kor_game_05_Item::on_refused(engine::Object* under) {
  ReturnOriginPosition();
  if (m_IsCorrect && under) engine::log::info("error3");
  return DropLanding::Stay;
}

void vemo_b_kor_game_05_Item::CheckAnswer() {
  if (locked()) return;
  if (m_IsCorrect)
    Delivered();
  else
    ReturnOriginPosition();
}

void vemo_b_kor_game_05_Item::Delivered() {
  RightAnswer(master->objectManager.get());
  master->OnEvent();
  // Put back home before hiding, so the item is in place when it is shown again.
  object()->set_world_position(m_OriginPos);
  object()->set_active(false);
}

void vemo_b_kor_game_05_Item::ReturnOriginPosition() {
  object()->set_world_position(m_OriginPos);
  WrongAnswer(master ? master->objectManager.get() : nullptr, object());
  if (master) master->m_fTime = 0;
}
