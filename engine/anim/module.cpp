/*
 * Connects the animation players to a runtime: starting sets the clip loader, the presenter and an
 * animate-phase hook that steps the Animator with the runtime's time, and stopping takes the hook
 * and the presenter away.
 */
#include "engine/anim/module.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/anim/display.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"

namespace engine::anim {
namespace {

struct State {
  Runtime* runtime = nullptr;
  int hook = 0;
};

const Context::Key kState{"anim"};

}  // namespace

void start(Runtime& runtime) {
  // Drops an earlier hook first, so a second start does not step the players twice per frame.
  stop();
  State& s = runtime.context().get<State>(kState);
  s.runtime = &runtime;
  install_loader(runtime.resources());
  ClipPlayer::set_presenter(&show_frame);
  s.hook = runtime.add_hook(Phase::animate, [&runtime] { Animator::instance().step(runtime.time().time); });
}

void stop() {
  // Without a runtime there is no hook to remove, but the presenter is still cleared below.
  if (State* s = Runtime::exists() ? Runtime::current().context().find<State>(kState) : nullptr; s && s->runtime) {
    s->runtime->remove_hook(s->hook);
    s->runtime = nullptr;
    s->hook = 0;
  }
  ClipPlayer::set_presenter(nullptr);
}

}  // namespace engine::anim
