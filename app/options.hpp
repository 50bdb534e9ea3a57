#pragma once
#include <optional>
#include <variant>
#include <string>
#include <vector>

#include "engine/core/config.hpp"

namespace app {

struct ParsedOptions {
  engine::Config config;
  bool show_help = false;
  bool show_version = false;
};

struct OptionsError {
  std::string message;
};

// Parses the command line (without the program name). On error returns the message.
std::variant<ParsedOptions, OptionsError> parse_options(const std::vector<std::string>& args);
std::string usage_text();
std::string version_text();

}  // namespace app
