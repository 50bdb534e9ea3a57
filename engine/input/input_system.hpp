#pragma once
#include "engine/core/config.hpp"

namespace engine {
class Runtime;
}

namespace engine::input {

// Installs the input-phase hook: pumps SDL events in window mode (quit, resize, F11,
// mouse, touch, keys), then handles the queued pointer and key events: per-frame state,
// pointer listeners (UI), and presses on 2D colliders.
void init(Runtime& runtime, const Config& config);
void stop();

}  // namespace engine::input
