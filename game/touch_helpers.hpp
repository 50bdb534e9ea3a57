#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/ui/image.hpp"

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

// A frame animation that plays "play_1" once when anything tagged "COLLECT" is pressed
// while it rests in "idle_1", then returns to "idle_1".
class Gaf_Controll : public engine::Component {
 public:
  engine::Ref<engine::anim::ClipPlayer> clip;

  void PlayMovie();

 protected:
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  int listener_ = 0;
};

// Lets touches on nearly transparent pixels of the image go through to what lies behind.
class TouchMask : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> theButton;

  void Test();

 protected:
  void awake() override;
  void start() override;
};
