#include "games/game_05/game_05_item.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/rect_layout.hpp"
#include "game/drag_support.hpp"
#include "games/game_05/game_05_p02.hpp"

void vemo_b_kor_game_05_Item::start() {
  m_OriginPos = object()->world_position();
  if (boxCollider2D) boxCollider2D->size = engine::ui::rect_size(*object());
}

bool vemo_b_kor_game_05_Item::locked() const { return !master || master->IsLock(); }

void vemo_b_kor_game_05_Item::SetItem(std::shared_ptr<engine::render::Sprite> sprite, bool isCorrect) {
  m_IsCorrect = isCorrect;
  if (m_Image) {
    m_Image->set_sprite(std::move(sprite));
    m_Image->set_native_size();
  }
  if (boxCollider2D) boxCollider2D->size = engine::ui::rect_size(*object());
}

void vemo_b_kor_game_05_Item::on_begin_drag(const engine::ui::PointerEventData& e) {
  if (locked()) return;
  dragging_ = true;
  if (Audio_Controller* table = master->SoundTable()) table->NaSndStop();
  offset = object()->world_position() - PointerWorld(nullptr, e.position);
  if (boxCollider2D) boxCollider2D->set_enabled(false);
}

void vemo_b_kor_game_05_Item::on_drag(const engine::ui::PointerEventData& e) {
  if (!dragging_ || locked()) return;
  engine::Vec3 p = PointerWorld(master->m_UICamera.get(), e.position) + offset;
  p.z = 0;
  object()->set_world_position(p);
}

void vemo_b_kor_game_05_Item::on_end_drag(const engine::ui::PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  if (!locked()) {
    const auto hit = DropHit(master->m_UICamera.get(), e.position);
    if (!m_IsCorrect || !hit) {
      ReturnOriginPosition();
    } else if (hit.object()->name() == "Answer") {
      master->StopBlink();
      master->m_IsCheckInteractive = true;
      master->m_fTime = 0;
      Delivered();
    } else {
      ReturnOriginPosition();
      engine::log::info("error3");
    }
  }
  if (boxCollider2D) boxCollider2D->set_enabled(true);
}

void vemo_b_kor_game_05_Item::CheckAnswer() {
  if (locked()) return;
  if (m_IsCorrect)
    Delivered();
  else
    ReturnOriginPosition();
}

void vemo_b_kor_game_05_Item::Delivered() {
  if (master->objectManager) master->objectManager->PlaySnd("collect");
  master->OnEvent();
  object()->set_world_position(m_OriginPos);
  object()->set_active(false);
}

void vemo_b_kor_game_05_Item::ReturnOriginPosition() {
  if (master && master->objectManager) master->objectManager->PlaySnd("fail");
  object()->set_world_position(m_OriginPos);
  if (master) master->m_fTime = 0;
}
