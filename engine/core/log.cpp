/*
 * Sends each log line to an in-memory record and, as configured, to stderr and a file. One shared
 * Sink holds the settings and outputs, and each function that touches it takes its mutex, so lines
 * from several threads do not mix. The mutex is not recursive: code running under it must not log.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine::log {
namespace {

struct Sink {
  std::mutex mutex;
  std::vector<Line> record;
  std::ofstream file;
  bool to_stderr = true;
  Level min_stderr = Level::debug;
};

// Built on first use, so logging works even from the constructors of other static objects.
Sink& sink() {
  static Sink s;
  return s;
}

}  // namespace

const char* level_name(Level level) {
  switch (level) {
    case Level::debug: return "debug";
    case Level::info: return "info";
    case Level::warning: return "warning";
    case Level::error: return "error";
  }
  return "info";
}

namespace {

std::string formatted(Level level, std::string_view module, std::string_view text) {
  std::string out = std::string("[") + level_name(level) + "] ";
  if (!module.empty()) out.append("[").append(module).append("] ");
  return out.append(text);
}

}  // namespace

void write(Level level, std::string_view module, std::string_view text) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  // Recorded before the filters below, so the level limit and the quiet setting affect stderr
  // alone.
  s.record.push_back({level, std::string(text), std::string(module)});
  if (!(s.to_stderr && level >= s.min_stderr) && !s.file.is_open()) return;
  const std::string line = formatted(level, module, text);
  if (s.to_stderr && level >= s.min_stderr) std::cerr << line << '\n';
  if (s.file.is_open()) {
    s.file << line << '\n';
    // Flushed per line, so lines already written are not left in the stream's buffer if the
    // process dies.
    s.file.flush();
  }
}

bool open_file(const std::string& path) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  s.file.clear();
  // Append mode keeps what the file already holds. If opening fails, the previous file is already
  // closed and no file output remains.
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void set_stderr(bool enabled) {
  std::lock_guard lock(sink().mutex);
  sink().to_stderr = enabled;
}

void set_min_stderr_level(Level level) {
  std::lock_guard lock(sink().mutex);
  sink().min_stderr = level;
}

std::size_t record_size() {
  std::lock_guard lock(sink().mutex);
  return sink().record.size();
}

std::vector<Line> record_since(std::size_t index) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  // An index at or past the end gives an empty list. This also covers an index taken before
  // clear_record(), after which counting restarts at 0.
  if (index >= s.record.size()) return {};
  return {s.record.begin() + static_cast<std::ptrdiff_t>(index), s.record.end()};
}

bool record_contains_since(std::size_t index, std::string_view needle) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  for (std::size_t i = index; i < s.record.size(); ++i) {
    if (s.record[i].text.find(needle) != std::string::npos) return true;
  }
  return false;
}

void clear_record() {
  std::lock_guard lock(sink().mutex);
  sink().record.clear();
}

}  // namespace engine::log
