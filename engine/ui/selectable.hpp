#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine::ui {

// Something the child presses. Tints its target graphic: normal, pressed, disabled.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler,
                   public PointerEnterHandler, public PointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> target_graphic;  // default: the Graphic on the same object
  Color normal_color{1, 1, 1, 1};
  Color pressed_color{0.78f, 0.78f, 0.78f, 1};
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

  bool is_interactable() const;  // own flag and the canvas groups above
  void set_interactable(bool value) { interactable = value; }
  bool is_pressed() const { return pressed_; }

  void on_pointer_down(const PointerEventData& e) override;
  void on_pointer_up(const PointerEventData& e) override;
  void on_pointer_enter(const PointerEventData& e) override;
  void on_pointer_exit(const PointerEventData& e) override;

 protected:
  void late_update() override;  // applies the tint
  void on_disable() override;

 private:
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace engine::ui
