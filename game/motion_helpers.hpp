#pragma once
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

// Motions the game pages share: per-frame ramps (bars, fills) and the card flip.

// Moves a value from `from` to `to` by `step` a frame: applies each new value and waits
// until the end of the frame, the last step landing exactly on `to`; then runs `done`.
// From 0 to 1 by 0.05: 20 frames.
engine::Routine RampPerFrame(float from, float to, float step, std::function<void(float)> apply,
                             std::function<void()> done = nullptr);

// Fills `image` (its fill_amount) from where it stands to 1 by `step` a frame, then `done`.
engine::Routine FillImage(engine::Ref<engine::ui::Image> image, float step, std::function<void()> done = nullptr);

// Turns `target` like a card or a door: its x scale goes to 0 in `halfSeconds`, `atEdge`
// runs (swap the picture there), the x scale comes back to where it was in `halfSeconds`,
// then `done` runs. Linear; tweens on the target, so a cancel of its tweens stops it.
void FlipObject(engine::Object* target, float halfSeconds, std::function<void()> atEdge,
                std::function<void()> done = nullptr);
