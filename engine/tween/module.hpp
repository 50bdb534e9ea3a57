#pragma once
// engine/tween: the tween engine (position, scale, colour and value tweens), advanced once a frame.
// Depends on engine/core, engine/render and engine/ui.

namespace engine {
class Runtime;
}

namespace engine::tween {

class Tweener;

// Hooks the tween engine into the runtime's animate phase (after routines and timed
// calls, before late_update). Starting again (another runtime) drops every tween.
void start(Runtime& runtime);
// Unhooks it and drops every tween.
void stop();
bool started();

// The engine of this run; the functions of tween.hpp use it.
Tweener& tweener();

}  // namespace engine::tween
