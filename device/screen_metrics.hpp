#pragma once
#include <algorithm>
#include <string>

#include "engine/device/services.hpp"

// Screen quantities the screen-fit components share, read at the time of use.
struct ScreenMetrics {
  int W = 0;
  int H = 0;

  static ScreenMetrics now() { return {engine::device::screen_width(), engine::device::screen_height()}; }
  // Short-side aspect min/max and long-side aspect max/min.
  float shortAspect() const {
    return static_cast<float>(std::min(W, H)) / static_cast<float>(std::max(std::max(W, H), 1));
  }
  float longAspect() const {
    return static_cast<float>(std::max(W, H)) / static_cast<float>(std::max(std::min(W, H), 1));
  }
  // Half-width of a camera view of the given orthographic half-height.
  float halfWidth(float orthographicSize) const {
    return orthographicSize * static_cast<float>(W) / static_cast<float>(std::max(H, 1));
  }
};

// A float as the log shows it (up to 7 significant digits).
std::string FloatText(float value);
