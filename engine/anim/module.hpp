#pragma once
// engine/anim: frame-animation clips, their player and animator.
// Depends on engine/core, engine/render, engine/ui and engine/tween.

namespace engine {
class Runtime;
}  // namespace engine

namespace engine::anim {

// Installs the clip loader and hooks the players into the animate phase (after the tween
// engine when started after it).
void start(Runtime& runtime);
void stop();

}  // namespace engine::anim
