/*
 * Draws a random pair of factors from a list built once and words it in Korean.
 */
#include "core/parental_gate_question.hpp"

#include <vector>

#include "engine/core/random.hpp"

namespace parental_gate {
namespace {

// Index = number - 2.
constexpr const char* kSino[] = {"이", "삼", "사", "오", "육", "칠", "팔", "구"};
// The topic particle: 은 after a final consonant, 는 after a vowel.
constexpr const char* kParticle[] = {"는", "은", "는", "는", "은", "은", "은", "는"};

// Pairs are ordered, so 2 x 5 and 5 x 2 both count; the six with products below 10 drop out,
// leaving 58 of 64.
std::vector<Question> two_digit_questions() {
  std::vector<Question> all;
  for (int l = kLowestFactor; l <= kHighestFactor; ++l)
    for (int r = kLowestFactor; r <= kHighestFactor; ++r)
      if (l * r >= 10) all.push_back({l, r});
  return all;
}

}  // namespace

std::string Question::text() const {
  const auto l = static_cast<std::size_t>(left - kLowestFactor);
  const auto r = static_cast<std::size_t>(right - kLowestFactor);
  // The particle follows the right factor: 3 and 9 give indices 1 and 7, hence 삼, 구 and 는.
  return std::string(kSino[l]) + " 곱하기 " + kSino[r] + kParticle[r] + "?";
}

Question make_question(engine::Random& random) {
  static const std::vector<Question> all = two_digit_questions();
  return all[static_cast<std::size_t>(random.range(0, static_cast<int>(all.size())))];
}

}  // namespace parental_gate
