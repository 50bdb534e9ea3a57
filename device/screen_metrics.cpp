/*
 * Formats with %.7g, whose longest result fits the 32-byte buffer; 0.1f prints as 0.1.
 */
#include "device/screen_metrics.hpp"

#include <cstdio>

std::string FloatText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}
