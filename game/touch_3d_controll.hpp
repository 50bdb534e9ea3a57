#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"

// Relays pointer presses on the object's 2D collider to code handlers (not while the game
// clock is stopped).
class Touch3D_Controll : public engine::Component, public engine::input::ColliderPointerHandler {
 public:
  using Handler = std::function<void(Touch3D_Controll&)>;

  engine::Ref<engine::input::Collider2D> collider;

  int add_eventClick(Handler handler);
  void remove_eventClick(int id);
  void ToggleInteraction();
  void SetInteractionState(bool state);

  void on_mouse_down() override;

 protected:
  void awake() override;

 private:
  std::vector<std::pair<int, Handler>> eventClick_;
  int next_handler_ = 1;
};
