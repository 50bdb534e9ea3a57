/*
 * Draws numbers from a generator held in the object, so after seeding the order of calls decides
 * each result.
 */
#include "engine/core/random.hpp"

namespace engine {

Random& Random::global() {
  static Random r;
  return r;
}

void Random::seed(std::uint64_t seed) { gen_.seed(seed); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes both ends: range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(gen_);
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
