/*
 * Keeps the tweener in the runtime's context and steps it from an animate hook; start and stop
 * both go through reset.
 */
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

const Context::Key kState{"tween"};

State* current_state() { return Runtime::exists() ? Runtime::current().context().find<State>(kState) : nullptr; }

void reset(State& s) {
  // The runtime pointer, not the hook number, tells whether a hook is in place.
  if (s.runtime) s.runtime->remove_hook(s.hook);
  s.runtime = nullptr;
  s.hook = 0;
  s.tweener.attach(nullptr);
  s.tweener.clear();
}

}  // namespace

void start(Runtime& runtime) {
  State& s = runtime.context().get<State>(kState);
  // Without this a second start would leave the old hook stepping the tweener too.
  reset(s);
  s.runtime = &runtime;
  s.tweener.attach(&runtime);
  s.hook = runtime.add_hook(Phase::animate, [&s] { s.tweener.step(); });
}

void stop() {
  if (State* s = current_state()) reset(*s);
}

bool started() {
  const State* s = current_state();
  return s && s->runtime;
}

Tweener& tweener() { return Runtime::current().context().get<State>(kState).tweener; }

}  // namespace engine::tween
