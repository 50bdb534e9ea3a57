#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { debug, info, warning, error };

struct Line {
  Level level;
  std::string text;
  std::string module;  // the engine module that wrote it; empty for app lines
};

// Lines go to stderr (unless quiet) and to the log file if one is open as
// "[level] [module] text" ("[level] text" without a module), and to the in-memory
// record that automation reads (the text alone).
void write(Level level, std::string_view module, std::string_view text);
inline void write(Level level, std::string_view text) { write(level, {}, text); }
inline void debug(std::string_view text) { write(Level::debug, text); }
inline void info(std::string_view text) { write(Level::info, text); }
inline void warning(std::string_view text) { write(Level::warning, text); }
inline void error(std::string_view text) { write(Level::error, text); }

// A module name given as a template argument: Module<"render">.
template <std::size_t N>
struct ModuleName {
  char chars[N]{};
  consteval ModuleName(const char (&name)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = name[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

// The log of one engine module: the same levels, each line tagged with the module. A module
// names it `log` in its own namespace (engine/<module>/log.hpp), so `log::info(...)` written
// inside the module tags its lines.
template <ModuleName Name>
struct Module {
  static constexpr std::string_view name = Name.view();
  static void debug(std::string_view text) { write(Level::debug, name, text); }
  static void info(std::string_view text) { write(Level::info, name, text); }
  static void warning(std::string_view text) { write(Level::warning, name, text); }
  static void error(std::string_view text) { write(Level::error, name, text); }
};

// Appends to `path` from now on (instead of a file opened before).
bool open_file(const std::string& path);
void set_stderr(bool enabled);
void set_min_stderr_level(Level level);

// Record: every line since start-up, addressed by index.
std::size_t record_size();
std::vector<Line> record_since(std::size_t index);
bool record_contains_since(std::size_t index, std::string_view needle);
void clear_record();

const char* level_name(Level level);

}  // namespace engine::log

namespace engine::core {
// The core's own lines; core code sits in `engine`, where `log` is the untagged log above.
using log = engine::log::Module<"core">;
}  // namespace engine::core
