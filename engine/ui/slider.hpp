#pragma once
#include <functional>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/method_binding.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

enum class SliderDirection { left_to_right = 0, right_to_left = 1, bottom_to_top = 2, top_to_bottom = 3 };

// A value the child drags along the slider's rect. The fill rect's anchors follow the
// value (anchor_max along the direction), the handle's anchors sit at the value.
class Slider : public Selectable, public DragHandler, public BeginDragHandler {
 public:
  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  SliderDirection direction = SliderDirection::left_to_right;
  Ref<Object> fill_rect;
  Ref<Object> handle_rect;
  std::vector<MethodBinding> on_value_changed;  // bindings get the value as their argument

  float value() const { return value_; }
  void set_value(float v);  // clamps, updates visuals, notifies when it changed
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float n);

  int add_listener(std::function<void(float)> fn);
  void remove_all_listeners();

  void on_pointer_down(const PointerEventData& e) override;
  void on_begin_drag(const PointerEventData& e) override;
  void on_drag(const PointerEventData& e) override;

 protected:
  void on_enable() override;

 private:
  void set_from_pointer(const PointerEventData& e);
  void update_visuals();
  float clamp_value(float v) const;
  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

// A bar that shows a value from 0 to 1: the fill rect's anchor follows it, and a filled
// Image on the fill object gets it as fill amount.
class ProgressBar : public Component {
 public:
  Ref<Object> fill_rect;
  SliderDirection direction = SliderDirection::left_to_right;

  float value() const { return value_; }
  void set_value(float v);

 protected:
  void on_enable() override;

 private:
  void update_visuals();
  float value_ = 0;
};

// Shared by Slider and ProgressBar: places `fill` for a normalised value.
void place_fill(Object* fill, SliderDirection direction, float normalized);

}  // namespace engine::ui
