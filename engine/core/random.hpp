#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random source of the program; seeded from --seed for repeatable runs.
class Random {
 public:
  static Random& global();
  void seed(std::uint64_t seed);
  // Integer in [min, max) like the usual engine range; min when the range is empty.
  int range(int min, int max);
  // Float in [min, max].
  float range(float min, float max);
  float value();  // [0, 1]

 private:
  std::mt19937_64 gen_{0x70BA41u};
};

}  // namespace engine
