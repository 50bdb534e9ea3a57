#pragma once
#include <string>

// Small number-text helpers shared by the shell, the content loaders and the
// games.

// `n` with at least two digits: 5 -> "05", 12 -> "12".
std::string two_digits(int n);

// Decimal digits to an integer without checks: value = value * 10 + (byte - 48)
// for each byte (0 .. 255), wrapping like unsigned arithmetic. No sign, no
// validation.
int IntParseFast(const std::string& text);
