/*
 * Starts one endless tween whose target is the starting angle plus a full turn, 30 to 390 for
 * example, so each restart is seamless.
 */
#include "game/wheel_loop.hpp"

#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"

void Wheel_Loop::awake() {
  if (object()->rect()) currentRT = object()->ref();
}

void Wheel_Loop::start() {
  const float to = transform().rotation.z + 360.0f;
  engine::tween::rotate_z(object(), to, wheel_speed).set_loop_restart(0);
}
