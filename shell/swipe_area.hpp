#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/method_binding.hpp"
#include "engine/ui/pointer_events.hpp"

// A drag across its rect that ends at least a tenth of the screen's width to the left or to
// the right of where it began runs `on_swipe_left` or `on_swipe_right`.
class SwipeArea : public engine::Component,
                  public engine::ui::BeginDragHandler,
                  public engine::ui::DragHandler,
                  public engine::ui::EndDragHandler {
 public:
  std::vector<engine::MethodBinding> on_swipe_left;
  std::vector<engine::MethodBinding> on_swipe_right;

  void on_begin_drag(const engine::ui::PointerEventData&) override {}
  void on_drag(const engine::ui::PointerEventData&) override {}
  void on_end_drag(const engine::ui::PointerEventData& e) override;
};
