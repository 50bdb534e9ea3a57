#include "engine/tween/module.hpp"

#include "engine/core/runtime.hpp"
#include "engine/tween/tweener.hpp"

namespace engine::tween {
namespace {

struct State {
  Tweener tweener;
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
  s.tweener.attach(&runtime);
  s.hook = runtime.add_hook(Phase::animate, [] { state().tweener.step(); });
}

void stop() {
  State& s = state();
  if (s.runtime && Runtime::exists() && &Runtime::current() == s.runtime) s.runtime->remove_hook(s.hook);
  s.runtime = nullptr;
  s.hook = 0;
  s.tweener.attach(nullptr);
  s.tweener.clear();
}

bool started() { return state().runtime != nullptr; }

Tweener& tweener() { return state().tweener; }

}  // namespace engine::tween
