/*
 * Converts floating-point numbers to and from text whatever the locale. Where the library has
 * floating-point std::to_chars and std::from_chars, the public functions wrap them in two
 * templates; elsewhere they use the stream forms in detail. There the writer adds digits until the
 * parser reads the value back, and the parser checks the grammar before a stream sees the text.
 */
#include "engine/core/number_text.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace engine {
namespace detail {
namespace {

// Only `a` is folded, so `b` must be given in lower case.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// from_chars's general format: [-] digits [. digits] [e|E [+|-] digits], or inf, infinity, nan.
bool general_format(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  const std::string_view rest = t.substr(i);
  if (iequals(rest, "inf") || iequals(rest, "infinity") || iequals(rest, "nan")) return true;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    return i - from;
  };
  std::size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

}  // namespace

// Tries one more significant digit each round: 0.5625 gives 0.6, 0.56, 0.562, then 0.5625, which
// reads back equal and ends the loop.
std::string stream_float_text(double value, int max_digits) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text;
  for (int digits = 1; digits <= max_digits; ++digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(digits);
    out << value;
    text = out.str();
    double back = 0;
    // More than 9 digits means the caller has a double, compared exactly. A float is compared as a
    // float: 0.1f widened to double differs from 0.1, yet "0.1" is enough to restore it.
    if (stream_parse_float(text, back) && (max_digits > std::numeric_limits<float>::max_digits10
                                               ? back == value
                                               : static_cast<float>(back) == static_cast<float>(value)))
      break;
  }
  return text;
}

bool stream_parse_float(std::string_view text, double& out) {
  // The stream alone would skip leading spaces, take a '+' and stop quietly at trailing
  // characters, so the grammar is checked first.
  if (!general_format(text)) return false;
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view magnitude = text.substr(negative ? 1 : 0);
  double value = 0;
  if (iequals(magnitude, "inf") || iequals(magnitude, "infinity")) {
    value = std::numeric_limits<double>::infinity();
  } else if (iequals(magnitude, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
  } else {
    std::istringstream in{std::string(magnitude)};
    in.imbue(std::locale::classic());
    in >> value;
    // Catches text that is well formed but out of range, such as "1e999".
    if (in.fail() || !std::isfinite(value)) return false;
  }
  out = negative ? -value : value;
  return true;
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)

namespace {
template <class T>
std::string chars_text(T value) {
  // The longest shortest-form double takes 24 characters, so the conversion cannot run out of
  // room.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}
template <class T>
bool chars_parse(std::string_view text, T& out) {
  T value{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so "1.5x" is refused by the end check,
  // not by an error code.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}
}  // namespace

std::string float_text(float value) { return chars_text(value); }
std::string float_text(double value) { return chars_text(value); }
bool parse_float(std::string_view text, float& out) { return chars_parse(text, out); }
bool parse_float(std::string_view text, double& out) { return chars_parse(text, out); }

#else

std::string float_text(float value) {
  return detail::stream_float_text(value, std::numeric_limits<float>::max_digits10);
}
std::string float_text(double value) {
  return detail::stream_float_text(value, std::numeric_limits<double>::max_digits10);
}
bool parse_float(std::string_view text, float& out) {
  double value = 0;
  if (!detail::stream_parse_float(text, value)) return false;
  // "1e39" fits a double but not a float and is refused here; a written "inf" is not finite and
  // passes.
  if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}
bool parse_float(std::string_view text, double& out) { return detail::stream_parse_float(text, out); }

#endif

}  // namespace engine
