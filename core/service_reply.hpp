#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading the app service's JSON replies, whatever they hold.
namespace service_reply {

// Replies nest no deeper than this; anything deeper is not a reply of the service.
inline constexpr std::size_t kMaxDepth = 32;

// The reply, or a discarded value when it is not JSON or nests deeper than kMaxDepth.
nlohmann::json parse(std::string_view text);

// The text of a field: a string as it stands; anything else is no text (empty).
std::string text_of(const nlohmann::json& j);

// A number (clamped into the range of long long), or a text that holds a whole number;
// anything else counts as 0.
long long integer_of(const nlohmann::json& j);

}  // namespace service_reply
