#pragma once
#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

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
