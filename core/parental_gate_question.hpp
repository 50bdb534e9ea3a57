#pragma once
#include <string>

namespace engine {
class Random;
}

namespace parental_gate {

// A multiplication an adult reads at once and a small child cannot: two factors from 2 to 9
// whose product has two digits, so the answer is always two digits on the pad.
struct Question {
  int left = 2;
  int right = 5;
  int product() const { return left * right; }
  // "삼 곱하기 구는?": both factors in Sino-Korean words, as arithmetic is said.
  std::string text() const;
};

constexpr int kLowestFactor = 2;
constexpr int kHighestFactor = 9;
constexpr int kAnswerDigits = 2;

// Every pair of factors with a two-digit product is equally likely.
Question make_question(engine::Random& random);

}  // namespace parental_gate
