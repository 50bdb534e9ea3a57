#pragma once
#include <string>
#include <vector>

// The digit pad the parents' question is answered on: the answer is typed and confirmed,
// so a child pressing at random almost never gets through.
namespace parental_gate {

enum class PadOutcome { typing, right, wrong, closed };

// The pad's buttons in the order they are shown: twelve keys in a 3 x 4 grid as on a phone
// (1 2 3 / 4 5 6 / 7 8 9 / erase 0 enter), then the close button.
struct PadButton {
  enum class Kind { digit, erase, enter, close };
  const char* text;
  const char* name;  // for automation: "Digit_0".."Digit_9", "Erase_Btn", "Enter_Btn", "Close_Btn"
  Kind kind;
  int digit = 0;
};
const std::vector<PadButton>& pad_buttons();

class AnswerPad {
 public:
  explicit AnswerPad(int answer);

  // A digit beyond the answer's length is ignored; enter is right only for exactly the
  // answer, and wrong for anything else (also for nothing typed).
  PadOutcome press(const PadButton& button);
  // What was typed, one mark per missing digit: "_ _", "4 _", "4 2".
  std::string shown() const;

 private:
  std::string answer_;
  std::string typed_;
};

}  // namespace parental_gate
