/*
 * Converts small numbers to text and digits back to numbers.
 */
#include "core/number_text.hpp"

#include <cstdint>
#include <cstdio>

std::string two_digits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

int IntParseFast(const std::string& text) {
  std::uint32_t value = 0;
  // For "42" the value goes 0, 4, 42; empty text gives 0.
  for (char c : text) value = value * 10u + (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) - 48u);
  return static_cast<int>(value);
}
