#pragma once
#include <cstdint>

namespace engine {

struct Time {
  float delta = 0;           // scaled seconds of this frame
  float unscaled_delta = 0;  // real (or virtual) seconds of this frame
  double time = 0;           // scaled seconds since start
  double unscaled_time = 0;
  float scale = 1;           // 0 stops game time
  std::uint64_t frame = 0;   // frames stepped so far
};

inline constexpr float kFixedStep = 1.0f / 60.0f;

}  // namespace engine
