/*
 * Provides ramps counted in frames, as routines, and a flip timed in seconds, as two chained
 * tweens. FillImage is RampPerFrame with a setter for the image. The setters test their reference
 * before writing, so a ramp whose image has gone still counts to its end and runs its callback.
 */
#include "game/motion_helpers.hpp"

#include <cmath>
#include <utility>

#include "engine/tween/tween.hpp"

engine::Routine RampPerFrame(float from, float to, float step, std::function<void(float)> apply,
                             std::function<void()> done) {
  const float span = std::fabs(to - from);
  // The small subtraction absorbs float error: a quotient just above 20 would otherwise round up
  // to 21 steps. Equal ends or a step of 0 or less give no steps, so `done` runs at once.
  const int steps = step > 0 ? static_cast<int>(std::ceil(span / step - 1e-4f)) : 0;
  const float dir = to >= from ? 1.0f : -1.0f;
  for (int k = 1; k <= steps; ++k) {
    // Computed from the start value each time, so rounding does not build up. From 0 to 1 by 0.3
    // gives 0.3, 0.6, 0.9 and 1.
    const float v = k == steps ? to : from + dir * step * static_cast<float>(k);
    if (apply) apply(v);
    co_await engine::end_of_frame;
  }
  if (done) done();
}

// A plain function handing back the ramp: awaiting a routine call whose arguments are
// temporaries with destructors (the lambda, the callback) destroys them twice under GCC 12.
engine::Routine FillImage(engine::Ref<engine::ui::Image> image, float step, std::function<void()> done) {
  // A missing image starts at 1, which leaves no steps.
  const float from = image ? image->fill_amount : 1.0f;
  return RampPerFrame(
      from, 1.0f, step,
      [image](float v) {
        if (image) image->fill_amount = v;
      },
      std::move(done));
}

void FlipObject(engine::Object* target, float halfSeconds, std::function<void()> atEdge, std::function<void()> done) {
  if (!target) return;
  engine::Ref<engine::Object> ref(target);
  // The second half returns to this width, so the scale must be at rest when a flip begins.
  const float width = target->transform().scale.x;
  auto set_x = [ref](float x) {
    if (ref) ref->transform().scale.x = x;
  };
  engine::tween::value(target, width, 0.0f, halfSeconds, set_x)
      .set_ease(engine::tween::Ease::linear)
      .on_complete([ref, width, halfSeconds, set_x, atEdge = std::move(atEdge), done = std::move(done)]() mutable {
        // The edge callback does not depend on the target still being there; the way back and
        // `done` do.
        if (atEdge) atEdge();
        if (!ref) return;
        auto back =
            engine::tween::value(ref.get(), 0.0f, width, halfSeconds, set_x).set_ease(engine::tween::Ease::linear);
        if (done) back.on_complete(std::move(done));
      });
}
