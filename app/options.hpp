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

// Reads the settings files that exist (a later one wins), then the command line (without the
// program name), which wins over them. On error returns the message, one line.
std::variant<ParsedOptions, OptionsError> parse_options(const std::vector<std::string>& args,
                                                        const std::vector<std::string>& settings_files = {});
// /etc/tobarin/tobarin.conf, then $XDG_CONFIG_HOME/tobarin/tobarin.conf (or ~/.config/...).
std::vector<std::string> default_settings_files();
std::string usage_text();
std::string version_text();

}  // namespace app
