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
};

// Lines go to stderr (unless quiet), to the log file if one is open, and to
// the in-memory record that automation reads.
void write(Level level, std::string_view text);
inline void debug(std::string_view text) { write(Level::debug, text); }
inline void info(std::string_view text) { write(Level::info, text); }
inline void warning(std::string_view text) { write(Level::warning, text); }
inline void error(std::string_view text) { write(Level::error, text); }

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
