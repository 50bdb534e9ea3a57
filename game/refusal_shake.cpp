/*
 * Rocks a piece by a fading sine in its own update and sets it exactly back on its rest angle at
 * the end or when disabled.
 */
#include "game/refusal_shake.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"

void RefusalShake::On(engine::Object* piece) {
  if (!piece) return;
  auto* shake = piece->get_component<RefusalShake>();
  if (!shake) shake = piece->add_component<RefusalShake>();
  // Read only at rest; in mid-shake the tilted angle would become the new rest angle.
  if (!shake->Shaking()) shake->restAngle_ = piece->transform().rotation.z;
  shake->elapsed_ = 0.0f;
}

void RefusalShake::update() {
  if (!Shaking()) return;
  elapsed_ += engine::Runtime::current().time().delta;
  if (!Shaking()) {
    Settle();
    return;
  }
  const float t = elapsed_ / kSeconds;
  // Three full waves that fade to nothing: after 0.03 s t is 1/12, the sine 1, and the tilt 8 *
  // 11/12, about 7.3 degrees.
  object()->transform().rotation.z = restAngle_ + kDegrees * std::sin(t * 3.0f * 2.0f * 3.14159265f) * (1.0f - t);
}

void RefusalShake::Settle() {
  elapsed_ = kSeconds;
  object()->transform().rotation.z = restAngle_;
}

void RefusalShake::on_disable() {
  if (Shaking()) Settle();
}
