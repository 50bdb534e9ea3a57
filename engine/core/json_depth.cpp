/*
 * Measures how deeply JSON text nests before any value tree is built, and uses that to refuse text
 * beyond a limit. The depth pass receives parser events and stores no values; only text that
 * passes it is parsed a second time into a real value.
 */
#include "engine/core/json_depth.hpp"

#include <string>

namespace engine {
namespace {

// Counts nesting and stops the parse once it passes the limit.
struct DepthCounter : nlohmann::json_sax<nlohmann::json> {
  explicit DepthCounter(std::size_t max_depth) : limit(max_depth) {}
  std::size_t limit;
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool invalid = false;

  bool enter() {
    // The depth is recorded before the check, so the level that breaks the limit is counted too.
    // With limit 2, "[[[" reaches 3 and returns false, which ends the parse there.
    deepest = std::max(deepest, ++depth);
    return depth <= limit;
  }
  bool leave() {
    --depth;
    return true;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  // Returning false stops the parser; the flag tells broken text apart from a stop caused by
  // depth.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    invalid = true;
    return false;
  }
};

}  // namespace

std::size_t json_depth(std::string_view text, std::size_t limit) {
  DepthCounter counter(limit);
  nlohmann::json::sax_parse(text.begin(), text.end(), &counter, nlohmann::json::input_format_t::json);
  // Tested before invalid: text that goes too deep never reaches its end, so it reports the limit
  // even if a later part is malformed.
  if (counter.deepest > limit) return limit + 1;
  return counter.invalid ? 0 : counter.deepest;
}

nlohmann::json parse_json_within(std::string_view text, std::size_t max_depth) {
  if (json_depth(text, max_depth) > max_depth) return nlohmann::json(nlohmann::json::value_t::discarded);
  // The false argument turns off exceptions, so a syntax error also comes back as a discarded
  // value.
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
