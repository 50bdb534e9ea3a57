/*
 * Asks one question at a time in a dialog and runs one of two stored callbacks with the outcome.
 * Require stores the callbacks and shows the question or, during a lock, the wait; buttons,
 * dismissal and the per-frame watch then lead to pass or refuse. Both clear the dialog and the pad
 * before running a callback, so that callback may ask again at once. The lock and the count of
 * wrong answers outlast the dialog.
 */
#include "core/parental_gate.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/answer_pad.hpp"
#include "core/parental_gate_question.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/dialogs.hpp"

namespace parental_gate {
namespace {

// The gate of one run: what is shown, what follows it, and the count towards the lock.
struct Gate {
  engine::device::DialogId dialog = 0;
  bool waiting = false;  // the shown dialog is the lock's wait, not the question
  std::optional<AnswerPad> pad;
  double deadline = 0;
  std::function<void()> on_passed;
  std::function<void()> on_refused;
  int wrong_in_a_row = 0;
  double locked_until = -1;
  int wait_shown_seconds = -1;
  engine::HookRef hook;
};

const engine::Context::Key kGate{"parental_gate"};

// The state belongs to the running runtime's context; the static one serves calls made while no
// runtime exists.
Gate& gate() {
  if (engine::Runtime::exists()) return engine::Runtime::current().context().get<Gate>(kGate);
  static Gate without_runtime;
  return without_runtime;
}

double now() { return engine::Runtime::exists() ? engine::Runtime::current().time().unscaled_time : 0.0; }

// Ends what is shown; the caller runs what follows.
void close(Gate& g, const char* why) {
  engine::device::close_dialog(g.dialog);
  g.dialog = 0;
  g.pad.reset();
  engine::log::info(std::string("parental gate: ") + why);
}

void refuse(const char* why) {
  Gate& g = gate();
  close(g, why);
  g.on_passed = {};
  // The callback is moved out of its slot before it runs, so a request it makes can store new
  // callbacks that stay in place.
  if (auto fn = std::exchange(g.on_refused, {})) fn();
}

void pass() {
  Gate& g = gate();
  close(g, "answered");
  g.wrong_in_a_row = 0;
  g.on_refused = {};
  if (auto fn = std::exchange(g.on_passed, {})) fn();
}

void wrong_answer() {
  Gate& g = gate();
  // The count runs across separate requests, since refusing does not clear it. A third wrong
  // answer at 100 s locks until 160 s and sets the count back to 0, which gives three fresh tries
  // afterwards.
  if (++g.wrong_in_a_row >= kWrongAnswersBeforeLock) {
    g.wrong_in_a_row = 0;
    g.locked_until = now() + kLockSeconds;
    engine::log::info("parental gate: locked for a minute after three wrong answers");
  }
  // Refused after the lock is set, so an on_refused that asks again gets the wait, not a new
  // question.
  refuse("wrong answer");
}

void on_pad_button(const PadButton& button) {
  Gate& g = gate();
  if (!g.pad) return;
  switch (g.pad->press(button)) {
    case PadOutcome::typing:
      if (engine::device::Dialog* d = engine::device::shown_dialog(g.dialog)) d->detail = g.pad->shown();
      return;
    case PadOutcome::right:
      return pass();
    case PadOutcome::wrong:
      return wrong_answer();
    case PadOutcome::closed:
      return refuse("closed");
  }
}

void show_question(Gate& g) {
  const Question q = make_question(engine::Random::global());
  g.pad.emplace(q.product());
  g.waiting = false;
  engine::device::Dialog d;
  d.title = kTitle;
  d.message = q.text();
  d.detail = g.pad->shown();
  for (const PadButton& b : pad_buttons()) {
    const bool key = b.kind != PadButton::Kind::close;
    // The handler keeps a reference to b, so the list from pad_buttons() must outlive the dialog.
    d.buttons.push_back({b.text, [&b] { on_pad_button(b); }, b.name, key});
  }
  d.on_dismiss = [] { refuse("dismissed"); };
  g.deadline = now() + kAnswerSeconds;
  g.dialog = engine::device::show_dialog(std::move(d));
}

// Rounded up: 59.2 s left reads as 60, and the last fraction of a second still as 1.
int seconds_left(const Gate& g) { return std::max(1, static_cast<int>(std::ceil(g.locked_until - now()))); }

std::string wait_message(int seconds) {
  return "조금 쉬었다가 다시 해요.\n" + std::to_string(seconds) + "초 뒤에 다시 물어볼게요.";
}

void show_wait(Gate& g) {
  g.waiting = true;
  g.wait_shown_seconds = seconds_left(g);
  engine::device::Dialog d;
  d.title = kTitle;
  d.message = wait_message(g.wait_shown_seconds);
  // Closing the wait leaves locked_until alone, so a request made before it ends shows the
  // remaining time.
  d.buttons.push_back({"확인", [] { refuse("closed while locked"); }, "Close_Btn"});
  d.on_dismiss = [] { refuse("dismissed while locked"); };
  g.dialog = engine::device::show_dialog(std::move(d));
}

void watch(Gate& g) {
  if (g.dialog == 0) return;
  if (!engine::device::dialog_open(g.dialog)) {
    // Closed from outside (all dialogs dropped): nothing runs.
    g.dialog = 0;
    g.pad.reset();
    g.on_passed = {};
    g.on_refused = {};
    return;
  }
  if (!g.waiting) {
    if (now() >= g.deadline) refuse("time is up");
    return;
  }
  if (now() >= g.locked_until) {
    // The wait is over: the question follows in its place.
    engine::device::close_dialog(g.dialog);
    // The stored callbacks stay, so the waiting request goes on, with its full 30 s counted from
    // now.
    show_question(g);
    return;
  }
  const int left = seconds_left(g);
  if (left == g.wait_shown_seconds) return;
  g.wait_shown_seconds = left;
  if (engine::device::Dialog* d = engine::device::shown_dialog(g.dialog)) d->message = wait_message(left);
}

void ensure_watch(Gate& g) {
  if (!engine::Runtime::exists() || g.hook.attached()) return;
  g.hook = engine::Runtime::current().add_hook_ref(engine::Phase::input, [] { watch(gate()); });
}

}  // namespace

bool Enabled() { return engine::config().parental_gate; }

bool Shown() { return gate().dialog != 0 && engine::device::dialog_open(gate().dialog); }

bool Locked() { return now() < gate().locked_until; }

void Require(std::function<void()> on_passed, std::function<void()> on_refused) {
  if (!Enabled()) {
    if (on_passed) on_passed();
    return;
  }
  // A dropped request runs neither of its callbacks, and the pending ones stay as they are.
  if (Shown()) {
    engine::log::info("parental gate: already asking");
    return;
  }
  Gate& g = gate();
  ensure_watch(g);
  g.on_passed = std::move(on_passed);
  g.on_refused = std::move(on_refused);
  if (Locked()) show_wait(g);
  else show_question(g);
}

}  // namespace parental_gate

void ParentalGate::Ask() {
  // The component may be gone by the time the dialog ends, so both callbacks test self first.
  engine::Ref<ParentalGate> self(this);
  parental_gate::Require(
      [self] {
        if (!self) return;
        // Copied, since a binding may change the list or destroy the component while the loop
        // runs.
        const auto bindings = self->on_passed;
        for (const auto& b : bindings) b.invoke();
      },
      [self] {
        if (!self) return;
        const auto bindings = self->on_refused;
        for (const auto& b : bindings) b.invoke();
      });
}
