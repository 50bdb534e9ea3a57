#pragma once
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deepest nesting of arrays and objects in valid JSON `text`, counted until it passes
// `limit` (then limit + 1). Invalid text gives 0; its parse reports the error.
std::size_t json_depth(std::string_view text, std::size_t limit);

// Parses `text` unless it nests deeper than `max_depth`; invalid or too deep text gives a
// discarded value (is_discarded()). Nothing here recurses, so any input is safe.
nlohmann::json parse_json_within(std::string_view text, std::size_t max_depth);

}  // namespace engine
