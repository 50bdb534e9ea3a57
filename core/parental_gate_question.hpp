#pragma once
#include <array>
#include <string>

namespace engine {
class Random;
}

namespace parental_gate {

// A multiplication an adult reads at once and a small child cannot: two factors from 2 to 9.
struct Question {
  int left = 2;
  int right = 2;
  std::array<int, 4> choices{};  // the product and three near misses, in shown order
  int product() const { return left * right; }
  // "일곱 곱하기 삼은?": the left factor in native Korean words, the right in Sino-Korean.
  std::string text() const;
};

constexpr int kLowestFactor = 2;
constexpr int kHighestFactor = 9;

Question make_question(engine::Random& random);

}  // namespace parental_gate
