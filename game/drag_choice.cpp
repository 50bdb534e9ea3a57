/*
 * Carries a choice from its first touch to its landing. The start keeps the home position, the
 * drag moves the choice with the pointer, and the release searches the hits for a taker and hands
 * the handler's verdict to land(). The dragging_ flag links the three pointer calls, so a drag
 * begun while locked() is ignored to its end.
 */
#include "game/drag_choice.hpp"

#include "engine/ui/rect_layout.hpp"
#include "game/drag_support.hpp"

bool DropTarget::Takes(const engine::Object& target, bool isRight) const {
  if (rightOnly && !isRight) return false;
  // With the name "Answer", a target called "Answer_2" matches only when nameContains is set.
  return nameContains ? target.name().find(name) != std::string::npos : target.name() == name;
}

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
  // A choice locked in mid-drag is not judged and stays where it is, yet the touch area is still
  // handled below.
  if (!locked()) {
    const auto hits = DropHits(drop_camera(), e.position);
    engine::Object* taker = nullptr;
    for (const auto& hit : hits) {
      engine::Object& o = *hit.object();
      // A hit that does not accept the choice, or whose picture is clear at this point, is passed
      // over and the search goes on to the next one behind it.
      if (Accepts(o) && (!dropTarget.onPicture || PictureDrawnAt(o, e.position))) {
        taker = &o;
        break;
      }
    }
    engine::Object* under = taker ? taker : hits.empty() ? nullptr : hits.front().object();
    engine::Ref<engine::Object> target(under);
    if (taker)
      land(on_taken(*taker), target.get());
    else
      land(on_refused(under), target.get());
  }
  if (boxCollider2D && reenableTouchArea) boxCollider2D->set_enabled(true);
}

void DragChoice::land(DropLanding landing, const engine::Object* target) {
  switch (landing) {
    case DropLanding::Stay:
      break;
    case DropLanding::Snap:
      if (target) {
        engine::Vec3 p = target->world_position();
        // Keeps the choice in the plane it is dragged in, whatever the target's depth.
        p.z = 0;
        object()->set_world_position(p);
      }
      break;
    case DropLanding::Home:
      object()->set_world_position(m_OriginPos);
      break;
  }
}
