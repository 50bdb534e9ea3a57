/*
 * Keeps the button table of a digit pad and the text typed on it. press() takes a button and
 * either edits that text, compares it with the answer or reports closing; shown() renders the same
 * text for display. A wrong enter leaves the typed digits in place, to be erased one at a time.
 */
#include "core/answer_pad.hpp"

namespace parental_gate {

const std::vector<PadButton>& pad_buttons() {
  using Kind = PadButton::Kind;
  static const std::vector<PadButton> buttons = {
      {"1", "Digit_1", Kind::digit, 1}, {"2", "Digit_2", Kind::digit, 2},    {"3", "Digit_3", Kind::digit, 3},
      {"4", "Digit_4", Kind::digit, 4}, {"5", "Digit_5", Kind::digit, 5},    {"6", "Digit_6", Kind::digit, 6},
      {"7", "Digit_7", Kind::digit, 7}, {"8", "Digit_8", Kind::digit, 8},    {"9", "Digit_9", Kind::digit, 9},
      {"지우기", "Erase_Btn", Kind::erase, 0}, {"0", "Digit_0", Kind::digit, 0}, {"확인", "Enter_Btn", Kind::enter, 0},
      {"닫기", "Close_Btn", Kind::close, 0},
  };
  return buttons;
}

// Kept as text, so its length sets both the typing limit and the number of marks; the answer must
// not be negative, as the pad has no minus key.
AnswerPad::AnswerPad(int answer) : answer_(std::to_string(answer)) {}

PadOutcome AnswerPad::press(const PadButton& button) {
  switch (button.kind) {
    case PadButton::Kind::digit:
      if (typed_.size() < answer_.size()) typed_.push_back(static_cast<char>('0' + button.digit));
      return PadOutcome::typing;
    case PadButton::Kind::erase:
      if (!typed_.empty()) typed_.pop_back();
      return PadOutcome::typing;
    case PadButton::Kind::enter:
      return typed_ == answer_ ? PadOutcome::right : PadOutcome::wrong;
    case PadButton::Kind::close:
      return PadOutcome::closed;
  }
  // Reached only if kind holds a value outside the enumeration.
  return PadOutcome::typing;
}

std::string AnswerPad::shown() const {
  std::string out;
  for (std::size_t i = 0; i < answer_.size(); ++i) {
    if (i) out += ' ';
    out += i < typed_.size() ? std::string(1, typed_[i]) : std::string("_");
  }
  return out;
}

}  // namespace parental_gate
