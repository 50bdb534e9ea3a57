/*
 * Puts one multiplication question at a time in front of an action. A single shared state holds
 * the dialog, the deadline and the refusal callback, while the pass callback travels inside the
 * answer buttons. A tap, a dismissal and the time limit each end the question through close, which
 * clears the state before a callback runs. ParentalGate offers the same flow to bindings set in
 * scene data.
 */
#include "core/parental_gate.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "core/parental_gate_question.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/dialogs.hpp"

namespace parental_gate {
namespace {

// A `dialog` of 0 means that no question is shown. `runtime_serial` records which runtime `hook`
// was added to.
struct Gate {
  engine::device::DialogId dialog = 0;
  double deadline = 0;
  std::function<void()> on_refused;
  engine::HookRef hook;
  std::uint64_t runtime_serial = 0;
};

Gate& gate() {
  static Gate g;
  return g;
}

double now() { return engine::Runtime::exists() ? engine::Runtime::current().time().unscaled_time : 0.0; }

// Ends the shown question; the caller runs what follows.
std::function<void()> close(const char* why) {
  Gate& g = gate();
  engine::device::close_dialog(g.dialog);
  g.dialog = 0;
  engine::log::info(std::string("parental gate: ") + why);
  // The stored callback is emptied as it is handed out, so it runs at most once and may itself ask
  // a new question.
  return std::exchange(g.on_refused, {});
}

void refuse(const char* why) {
  if (auto fn = close(why)) fn();
}

void watch_time() {
  Gate& g = gate();
  if (g.dialog == 0) return;
  if (!engine::device::dialog_open(g.dialog)) {
    // Closed from outside (all dialogs dropped): nothing runs.
    g.dialog = 0;
    g.on_refused = {};
  } else if (now() >= g.deadline) {
    refuse("time is up");
  }
}

void ensure_watch() {
  Gate& g = gate();
  if (!engine::Runtime::exists()) return;
  engine::Runtime& runtime = engine::Runtime::current();
  // The hook stays in place between questions and is added again only when it is detached or
  // belongs to another runtime, so two watches never run side by side.
  if (g.hook.attached() && g.runtime_serial == runtime.serial()) return;
  g.hook.remove();
  g.hook = runtime.add_hook_ref(engine::Phase::input, watch_time);
  g.runtime_serial = runtime.serial();
}

}  // namespace

bool Enabled() { return engine::config().parental_gate; }

bool Shown() { return gate().dialog != 0 && engine::device::dialog_open(gate().dialog); }

void Require(std::function<void()> on_passed, std::function<void()> on_refused) {
  if (!Enabled()) {
    if (on_passed) on_passed();
    return;
  }
  if (Shown()) {
    engine::log::info("parental gate: already asking");
    return;
  }
  const Question q = make_question(engine::Random::global());
  engine::device::Dialog d;
  d.title = kTitle;
  d.message = q.text();
  for (int choice : q.choices) {
    const bool right = choice == q.product();
    d.buttons.push_back({std::to_string(choice), [right, on_passed] {
                           if (!right) return refuse("wrong answer");
                           // The refusal callback that close returns is dropped here, so it does
                           // not run after a right answer.
                           close("answered");
                           if (on_passed) on_passed();
                         }});
  }
  d.on_dismiss = [] { refuse("dismissed"); };
  Gate& g = gate();
  // Set only after the Shown test, so a dropped request cannot replace the callback of the
  // question on screen.
  g.on_refused = std::move(on_refused);
  g.deadline = now() + kAnswerSeconds;
  g.dialog = engine::device::show_dialog(std::move(d));
  ensure_watch();
}

}  // namespace parental_gate

void ParentalGate::Ask() {
  engine::Ref<ParentalGate> self(this);
  parental_gate::Require(
      [self] {
        if (!self) return;
        // Loops over a copy, because a binding may change the list or destroy this component while
        // it runs.
        const auto bindings = self->on_passed;
        for (const auto& b : bindings) b.invoke();
      },
      [self] {
        if (!self) return;
        const auto bindings = self->on_refused;
        for (const auto& b : bindings) b.invoke();
      });
}

