#pragma once
#include "engine/core/math.hpp"

namespace engine {
class Object;
namespace render {
class Camera;
}
}  // namespace engine

namespace engine::ui {

// What a UI pointer handler learns about the pointer. Positions are screen pixels with
// the origin at the top-left corner.
struct PointerEventData {
  int pointer_id = 0;
  Vec2 position;
  Vec2 delta;                 // since the previous sample
  Vec2 press_position;
  Object* pointer_press = nullptr;  // object that took the press
  Object* pointer_drag = nullptr;   // object that takes the drag
  Object* pointer_enter = nullptr;  // object under the pointer
  Object* raycast_object = nullptr; // topmost UI object hit now
  bool dragging = false;
  // Camera of the canvas that was hit (nullptr for screen-overlay canvases).
  render::Camera* event_camera = nullptr;
};

// Components implement the interfaces they care about. An event goes to the first object
// from the hit object up through its parents that has a component for it, and there to
// every such component.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void on_pointer_down(const PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void on_pointer_up(const PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void on_pointer_click(const PointerEventData& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void on_pointer_enter(const PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void on_pointer_exit(const PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void on_begin_drag(const PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void on_drag(const PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void on_end_drag(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
