#pragma once
// Reads the parents' question ("일곱 곱하기 삼은?") as an adult would and gives the answer's text.
#include <map>
#include <string>

namespace test_support {

inline int korean_number(const std::string& word) {
  static const std::map<std::string, int> numbers{
      {"둘", 2},   {"셋", 3},   {"넷", 4}, {"다섯", 5}, {"여섯", 6}, {"일곱", 7}, {"여덟", 8}, {"아홉", 9},
      {"이", 2},   {"삼", 3},   {"사", 4}, {"오", 5},   {"육", 6},   {"칠", 7},   {"팔", 8},   {"구", 9}};
  auto it = numbers.find(word);
  return it == numbers.end() ? -1 : it->second;
}

// The right button's text, or "" when the message is not such a question.
inline std::string parental_gate_answer(const std::string& question) {
  const std::string times = " 곱하기 ";
  const auto at = question.find(times);
  if (at == std::string::npos) return "";
  std::string right = question.substr(at + times.size());
  for (const std::string tail : {"은?", "는?"})
    if (right.size() > tail.size() && right.compare(right.size() - tail.size(), tail.size(), tail) == 0)
      right.resize(right.size() - tail.size());
  const int a = korean_number(question.substr(0, at));
  const int b = korean_number(right);
  return a < 0 || b < 0 ? "" : std::to_string(a * b);
}

// A wrong answer among the buttons.
template <class Buttons>
std::string parental_gate_wrong_answer(const std::string& question, const Buttons& buttons) {
  const std::string right = parental_gate_answer(question);
  for (const auto& b : buttons)
    if (std::string(b) != right) return std::string(b);
  return "";
}

}  // namespace test_support
