#include "core/parental_gate_question.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/random.hpp"

namespace parental_gate {
namespace {

// Index = number - 2.
constexpr const char* kNative[] = {"둘", "셋", "넷", "다섯", "여섯", "일곱", "여덟", "아홉"};
constexpr const char* kSino[] = {"이", "삼", "사", "오", "육", "칠", "팔", "구"};
// The topic particle: 은 after a final consonant, 는 after a vowel.
constexpr const char* kParticle[] = {"는", "은", "는", "는", "은", "은", "은", "는"};

int factor(engine::Random& random) { return random.range(kLowestFactor, kHighestFactor + 1); }

template <class T>
void shuffle(std::vector<T>& v, engine::Random& random) {
  for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
}

}  // namespace

std::string Question::text() const {
  const auto l = static_cast<std::size_t>(left - kLowestFactor);
  const auto r = static_cast<std::size_t>(right - kLowestFactor);
  return std::string(kNative[l]) + " 곱하기 " + kSino[r] + kParticle[r] + "?";
}

Question make_question(engine::Random& random) {
  Question q;
  q.left = factor(random);
  q.right = factor(random);
  const int p = q.product();
  // Near misses a guess could land on: a neighbouring table row, or one off.
  std::vector<int> misses;
  for (int m : {p + q.left, p - q.left, p + q.right, p - q.right, p + 1, p - 1, p + 10, p - 10})
    if (m > 0 && m != p && std::find(misses.begin(), misses.end(), m) == misses.end()) misses.push_back(m);
  shuffle(misses, random);
  std::vector<int> shown{p, misses[0], misses[1], misses[2]};
  shuffle(shown, random);
  std::copy(shown.begin(), shown.end(), q.choices.begin());
  return q;
}

}  // namespace parental_gate
