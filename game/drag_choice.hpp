#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine::render {
class Camera;
}

// Which objects under the finger take a dropped choice.
struct DropTarget {
  std::string name = "Answer";  // the target's name, or a part of it with `nameContains`
  bool nameContains = false;
  bool rightOnly = true;  // only a choice with m_IsCorrect is taken
  bool onPicture = false;  // only where the target's picture is drawn (not its clear pixels)

  bool Takes(const engine::Object& target, bool isRight) const;
};

// Where a choice ends after its drop.
enum class DropLanding {
  Stay,  // where it was let go (or wherever the handler put it)
  Snap,  // on the target's position
  Home,  // back at m_OriginPos
};

// A choice the child drags: follows the finger and, at the release, is judged
// by what lies under it (a ray through the drop camera): the nearest object that
// takes it, also below other choices lying on it. `dropTarget` says what takes
// it; the game says what a taken and a refused drop do, and where the choice
// lands.
class DragChoice : public engine::Component,
                   public engine::ui::BeginDragHandler,
                   public engine::ui::DragHandler,
                   public engine::ui::EndDragHandler {
 public:
  engine::Ref<engine::input::BoxCollider2D> boxCollider2D;
  engine::Vec3 m_OriginPos;
  engine::Vec3 offset;
  engine::Vec3 scrSpace;
  bool m_IsCorrect = false;

  DropTarget dropTarget;
  // Whether the touch area is enabled again after a drop (off while dragging,
  // so the drop ray finds what lies below).
  bool reenableTouchArea = true;

  void on_begin_drag(const engine::ui::PointerEventData& e) override;
  void on_drag(const engine::ui::PointerEventData& e) override;
  void on_end_drag(const engine::ui::PointerEventData& e) override;

 protected:
  void start() override;

  virtual bool locked() const = 0;
  virtual const engine::render::Camera* drop_camera() const = 0;
  virtual void on_drag_started() {}
  // Whether `target` takes this choice; by default `dropTarget` decides.
  virtual bool Accepts(const engine::Object& target) const { return dropTarget.Takes(target, m_IsCorrect); }
  // A drop that `target` took.
  virtual DropLanding on_taken(engine::Object& target) = 0;
  // A drop nothing took; `under` is the nearest object under the finger (null
  // for nothing).
  virtual DropLanding on_refused(engine::Object* under) = 0;

 private:
  void land(DropLanding landing, const engine::Object* target);
  bool dragging_ = false;
};
