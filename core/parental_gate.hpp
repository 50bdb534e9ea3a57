#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/method_binding.hpp"

// A question for an adult before anything that leaves the child's world (links out, deleting
// content, settings). Shown as a dialog: a multiplication in Korean words, answered on a digit
// pad and confirmed. Three wrong answers in a row lock it for a minute, with a visible wait.
namespace parental_gate {

constexpr double kAnswerSeconds = 30;
constexpr int kWrongAnswersBeforeLock = 3;
constexpr double kLockSeconds = 60;
constexpr const char* kTitle = "보호자 확인";

// Runs `on_passed` once the right answer is entered, at once when the gate is switched off
// (--no-parental-gate). A wrong answer, the close button, the back key or 30 s without an
// answer close the question and run `on_refused`; so does closing the wait while locked (when
// the wait ends by itself the question follows). While the gate is shown, requests are dropped.
void Require(std::function<void()> on_passed, std::function<void()> on_refused = {});
bool Shown();
bool Enabled();
// Three wrong answers in a row were given less than a minute ago.
bool Locked();

}  // namespace parental_gate

// The gate for scene data: bind a button's on_click to `Ask` and the action to `on_passed`.
class ParentalGate : public engine::Component {
 public:
  std::vector<engine::MethodBinding> on_passed;
  std::vector<engine::MethodBinding> on_refused;

  void Ask();
};
