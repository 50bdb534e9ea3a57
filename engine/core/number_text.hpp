#pragma once
// Floating-point numbers to and from text, locale-free, as std::to_chars / std::from_chars do:
// standard libraries without their floating overloads (libc++ 13) get the same through streams
// in the classic locale.
#include <string>
#include <string_view>

namespace engine {

// Shortest text that reads back as the same value ("0.5625", "1.7777778").
std::string float_text(float value);
std::string float_text(double value);

// The whole of `text` as a number ("-1.5", "2e3", "inf"); false, and `out` unchanged, for
// anything else (spaces, a leading '+', hexadecimal, trailing characters, out of range).
bool parse_float(std::string_view text, float& out);
bool parse_float(std::string_view text, double& out);

namespace detail {
// The stream-based forms, on every standard library (compared with the standard ones in tests).
std::string stream_float_text(double value, int max_digits);
bool stream_parse_float(std::string_view text, double& out);
}  // namespace detail

}  // namespace engine
