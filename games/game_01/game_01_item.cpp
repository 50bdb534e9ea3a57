#include "games/game_01/game_01_item.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/rect_layout.hpp"
#include "game/drag_support.hpp"
#include "games/game_01/game_01_p02.hpp"

void vemo_b_kor_game_01_Item::start() {
  m_OriginPos = object()->world_position();
  if (boxCollider2D) boxCollider2D->size = engine::ui::rect_size(*object());
}

bool vemo_b_kor_game_01_Item::locked() const { return !master || master->IsLock(); }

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

void vemo_b_kor_game_01_Item::on_begin_drag(const engine::ui::PointerEventData& e) {
  if (locked()) return;
  dragging_ = true;
  offset = object()->world_position() - PointerWorld(nullptr, e.position);
  if (boxCollider2D) boxCollider2D->set_enabled(false);
}

void vemo_b_kor_game_01_Item::on_drag(const engine::ui::PointerEventData& e) {
  if (!dragging_ || locked()) return;
  engine::Vec3 p = PointerWorld(master->m_UICamera.get(), e.position) + offset;
  p.z = 0;
  object()->set_world_position(p);
}

void vemo_b_kor_game_01_Item::on_end_drag(const engine::ui::PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  if (!locked()) {
    const auto hit = DropHit(master->m_UICamera.get(), e.position);
    if (!m_IsCorrect || !hit) {
      ReturnOriginPosition();
    } else if (hit.object()->name() == "Answer") {
      OnClickCorrect();
    } else {
      engine::log::info("error3");
      OnClickWrong();
    }
  }
  if (boxCollider2D) boxCollider2D->set_enabled(true);
}

void vemo_b_kor_game_01_Item::OnClickWrong() {
  if (master) master->m_fTime = 0;
  ReturnOriginPosition();
}

void vemo_b_kor_game_01_Item::ReturnOriginPosition() {
  if (master && master->objectManager) master->objectManager->PlaySnd("fail");
  object()->set_world_position(m_OriginPos);
}

void vemo_b_kor_game_01_Item::OnClickCorrect() {
  if (master && master->objectManager) master->objectManager->PlaySnd("collect");
  if (master) master->OnEvent();
  object()->set_world_position(m_OriginPos);
  if (effectYoyo) effectYoyo->set_active(false);
  object()->set_active(false);
}
