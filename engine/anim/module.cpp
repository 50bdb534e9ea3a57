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

State& state() {
  static State s;
  return s;
}

}  // namespace

void start(Runtime& runtime) {
  stop();
  State& s = state();
  s.runtime = &runtime;
  install_loader(runtime.resources());
  ClipPlayer::set_presenter(&show_frame);
  s.hook = runtime.add_hook(Phase::animate, [&runtime] { Animator::instance().step(runtime.time().time); });
}

void stop() {
  State& s = state();
  if (s.runtime && Runtime::exists() && &Runtime::current() == s.runtime) s.runtime->remove_hook(s.hook);
  s.runtime = nullptr;
  s.hook = 0;
  ClipPlayer::set_presenter(nullptr);
}

}  // namespace engine::anim
