#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine::render {
class Camera;
}

// A choice the child drags onto the place named "Answer": follows the finger, and at the
// release is judged by what lies under it. Games say what locking, a right drop and a
// wrong drop mean.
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

  void on_begin_drag(const engine::ui::PointerEventData& e) override;
  void on_drag(const engine::ui::PointerEventData& e) override;
  void on_end_drag(const engine::ui::PointerEventData& e) override;

 protected:
  void start() override;

  virtual bool locked() const = 0;
  virtual const engine::render::Camera* drop_camera() const = 0;
  virtual void on_drag_started() {}
  // The right choice let go over "Answer".
  virtual void on_dropped_on_answer() = 0;
  // The right choice let go over something else.
  virtual void on_dropped_elsewhere() = 0;
  // A wrong choice, or a drop over nothing.
  virtual void on_missed() = 0;

 private:
  bool dragging_ = false;
};
