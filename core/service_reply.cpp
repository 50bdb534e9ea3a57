/*
 * Reads JSON fields whose kind is not known beforehand, giving an empty text or 0 where the kind
 * does not fit.
 */
#include "core/service_reply.hpp"

#include <cmath>
#include <limits>

#include "engine/core/json_depth.hpp"

namespace service_reply {
namespace {

long long clamped(double v) {
  if (std::isnan(v)) return 0;
  // Converting a double outside the range of long long is undefined, so the limits are tested
  // before the cast; infinities end at the limits too.
  constexpr double top = 9.2e18;  // below LLONG_MAX, exactly representable
  if (v >= top) return std::numeric_limits<long long>::max();
  if (v <= -top) return std::numeric_limits<long long>::min();
  return static_cast<long long>(v);
}

}  // namespace

nlohmann::json parse(std::string_view text) { return engine::parse_json_within(text, kMaxDepth); }

std::string text_of(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }

long long integer_of(const nlohmann::json& j) {
  // Tested first because the library counts unsigned numbers as integers too, and reading one
  // above the signed maximum as long long would wrap.
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    return u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
               ? std::numeric_limits<long long>::max()
               : static_cast<long long>(u);
  }
  if (j.is_number_integer()) return j.get<long long>();
  if (j.is_number_float()) return clamped(j.get<double>());
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    std::size_t used = 0;
    try {
      const long long v = std::stoll(s, &used);
      // For "12a" stoll uses 2 of 3 characters, so the result is 0.
      if (used == s.size()) return v;
    } catch (const std::exception&) {
    }
  }
  return 0;
}

}  // namespace service_reply
