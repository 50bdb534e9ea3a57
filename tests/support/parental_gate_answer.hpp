#pragma once
// Reads the parents' question ("삼 곱하기 구는?") as an adult would and gives the presses on
// its digit pad that answer it.
#include <map>
#include <string>
#include <vector>

namespace test_support {

inline int korean_number(const std::string& word) {
  static const std::map<std::string, int> numbers{{"이", 2}, {"삼", 3}, {"사", 4}, {"오", 5},
                                                  {"육", 6}, {"칠", 7}, {"팔", 8}, {"구", 9}};
  auto it = numbers.find(word);
  return it == numbers.end() ? -1 : it->second;
}

// The product the question asks for, or -1 when the message is not such a question.
inline int parental_gate_product(const std::string& question) {
  const std::string times = " 곱하기 ";
  const auto at = question.find(times);
  if (at == std::string::npos) return -1;
  std::string right = question.substr(at + times.size());
  for (const std::string tail : {"은?", "는?"})
    if (right.size() > tail.size() && right.compare(right.size() - tail.size(), tail.size(), tail) == 0)
      right.resize(right.size() - tail.size());
  const int a = korean_number(question.substr(0, at));
  const int b = korean_number(right);
  return a < 0 || b < 0 ? -1 : a * b;
}

// The pad's buttons (by name) that enter `number` and confirm it.
inline std::vector<std::string> parental_gate_presses_for(int number) {
  std::vector<std::string> presses;
  for (char digit : std::to_string(number)) presses.push_back(std::string("Digit_") + digit);
  presses.push_back("Enter_Btn");
  return presses;
}

// The presses of the right answer, or of a wrong two-digit one; empty when the message is not
// such a question.
inline std::vector<std::string> parental_gate_presses(const std::string& question, bool rightly = true) {
  const int product = parental_gate_product(question);
  if (product < 0) return {};
  return parental_gate_presses_for(rightly ? product : product + 1);
}

}  // namespace test_support
