/*
 * Supplies the shape card's answers to the drag logic in DragChoice: when it is locked, what it
 * may be dropped on and what follows a drop. A taken card goes home, reports to the page and is
 * hidden; a refused one goes home and counts as a wrong answer. The page deals each card its
 * picture through SetImage.
 */
#include "games/game_11/game_11_drag_item.hpp"
#include "game/answers.hpp"

#include "engine/ui/rect_layout.hpp"
#include "games/game_11/game_11_p02.hpp"

vemo_b_kor_game_11_DragItem::vemo_b_kor_game_11_DragItem() {
  dropTarget = {.name = "Item_", .nameContains = true, .rightOnly = true};
}

// A card without a page counts as locked.
bool vemo_b_kor_game_11_DragItem::locked() const { return !master || master->IsLock(); }

const engine::render::Camera* vemo_b_kor_game_11_DragItem::drop_camera() const {
  return master ? master->m_UICamera.get() : nullptr;
}

void vemo_b_kor_game_11_DragItem::on_drag_started() {
  if (Audio_Controller* table = master->SoundTable()) table->NaSndStop();
}

DropLanding vemo_b_kor_game_11_DragItem::on_taken(engine::Object&) {
  object()->set_world_position(m_OriginPos);
  master->OnEvent();
  master->StopBlink();
  object()->set_active(false);
  return DropLanding::Home;
}

DropLanding vemo_b_kor_game_11_DragItem::on_refused(engine::Object*) {
  ReturnOriginPosition();
  return DropLanding::Home;
}

void vemo_b_kor_game_11_DragItem::ReturnOriginPosition() {
  object()->set_world_position(m_OriginPos);
  WrongAnswer(master ? master->objectManager.get() : nullptr, object());
}

void vemo_b_kor_game_11_DragItem::ResetTween() { object()->set_world_position(m_OriginPos); }

void vemo_b_kor_game_11_DragItem::SetImage(std::shared_ptr<engine::render::Sprite> obj, bool b) {
  m_IsCorrect = b;
  if (m_Image) {
    m_Image->set_sprite(std::move(obj));
    m_Image->set_native_size();
  }
  // The collider is measured last, because set_native_size has just changed the rect to fit the
  // new picture.
  if (boxCollider2D) boxCollider2D->size = engine::ui::rect_size(*object());
}
