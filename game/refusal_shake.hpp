#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

// The small "no" of a refused piece: it rocks kDegrees either way, three times, and settles
// back on its own angle within kSeconds. A second refusal meanwhile starts again from there.
// Driven by its own update, so a page's tween reset cannot leave the piece tilted.
class RefusalShake : public engine::Component {
 public:
  static constexpr float kDegrees = 8.0f;
  static constexpr float kSeconds = 0.36f;

  // Shakes `piece` (adds the component on first use); nothing for null.
  static void On(engine::Object* piece);
  bool Shaking() const { return elapsed_ < kSeconds; }

 protected:
  void update() override;
  void on_disable() override;

 private:
  void Settle();
  float restAngle_ = 0.0f;
  float elapsed_ = kSeconds;
};
