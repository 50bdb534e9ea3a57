#pragma once
#include <functional>
#include <vector>

#include "engine/core/method_binding.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

// A click target: calls the scene-data bindings in `on_click`, then the code listeners,
// when tapped while interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  std::vector<MethodBinding> on_click;

  int add_listener(std::function<void()> fn);
  void remove_listener(int id);
  void remove_all_listeners();
  // What a tap does (also used by automation "call").
  void press();

  void on_pointer_click(const PointerEventData& e) override;

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int next_listener_ = 1;
};

}  // namespace engine::ui
