#pragma once
// engine/input: pointer, touch and keys from SDL or from automation; 2D colliders and ray hits.
// Depends on engine/core and engine/render; SDL stays inside it.
#include "engine/core/config.hpp"

namespace engine {
class Runtime;
}

namespace engine::input {

// Installs the input-phase hook: pumps SDL events in window mode (quit, resize, F11,
// mouse, touch, keys), then handles the queued pointer and key events: per-frame state,
// pointer listeners (UI), and presses on 2D colliders.
void start(Runtime& runtime, const Config& config);
void stop();

}  // namespace engine::input
