#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/method_binding.hpp"

// A question for an adult before anything that leaves the child's world (links out, deleting
// content, settings). Shown as a dialog: the question in Korean words and four answers in digits.
namespace parental_gate {

constexpr double kAnswerSeconds = 30;
constexpr const char* kTitle = "보호자 확인";

// Runs `on_passed` once the right answer is tapped, at once when the gate is switched off
// (--no-parental-gate). A wrong answer, the back key or 30 s without an answer close the
// question and run `on_refused`. While a question is shown, further requests are dropped.
void Require(std::function<void()> on_passed, std::function<void()> on_refused = {});
bool Shown();
bool Enabled();

}  // namespace parental_gate

// The gate for scene data: bind a button's on_click to `Ask` and the action to `on_passed`.
class ParentalGate : public engine::Component {
 public:
  std::vector<engine::MethodBinding> on_passed;
  std::vector<engine::MethodBinding> on_refused;

  void Ask();
};
