#include "game/drag_choice.hpp"

#include "engine/ui/rect_layout.hpp"
#include "game/drag_support.hpp"

void DragChoice::start() {
  m_OriginPos = object()->world_position();
  if (boxCollider2D) boxCollider2D->size = engine::ui::rect_size(*object());
}

void DragChoice::on_begin_drag(const engine::ui::PointerEventData& e) {
  if (locked()) return;
  dragging_ = true;
  on_drag_started();
  offset = object()->world_position() - PointerWorld(nullptr, e.position);
  if (boxCollider2D) boxCollider2D->set_enabled(false);  // not hit by its own drop ray
}

void DragChoice::on_drag(const engine::ui::PointerEventData& e) {
  if (!dragging_ || locked()) return;
  engine::Vec3 p = PointerWorld(drop_camera(), e.position) + offset;
  p.z = 0;
  object()->set_world_position(p);
}

void DragChoice::on_end_drag(const engine::ui::PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  if (!locked()) {
    const auto hit = DropHit(drop_camera(), e.position);
    if (!m_IsCorrect || !hit) {
      on_missed();
    } else if (hit.object()->name() == "Answer") {
      on_dropped_on_answer();
    } else {
      on_dropped_elsewhere();
    }
  }
  if (boxCollider2D) boxCollider2D->set_enabled(true);
}
