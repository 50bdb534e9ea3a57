/*
 * Saves data under a name that is still free, and sweeps up temporary files of writers that died.
 * The data is first completed under a hidden name in the target folder, then moved by a rename
 * that refuses to replace. The hidden name carries the writer's process id, which the sweep reads
 * back, so temporary_path and writer_of must agree on its format.
 */
#include "engine/device/new_file.hpp"

#include "engine/device/rename_no_replace.hpp"
#include "engine/store/synced_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine::device {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxNumber = 9999;

bool write_synced(const fs::path& path, const std::vector<unsigned char>& bytes, std::string& error) {
  return store::write_synced(path, bytes.data(), bytes.size(), O_EXCL, error);
}


// Makes the rename itself durable, not just the data. A failure is ignored because the file
// already has its final name.
void sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kPartSuffix = ".part";

fs::path temporary_path(const fs::path& folder, const std::string& name) {
  // The process id keeps programs apart and the counter keeps calls within one apart: the first
  // call for "a.png" in process 1234 gives ".a.png.1234-1.part".
  static std::atomic<unsigned> counter{0};
  return folder / ("." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + std::string(kPartSuffix));
}

// The writer's process id of a temporary name ".<name>.<pid>-<n>.part", or 0 when it is not one.
pid_t writer_of(const std::string& file) {
  if (file.size() < 2 || file.front() != '.' || !file.ends_with(kPartSuffix)) return 0;
  const std::string stem = file.substr(0, file.size() - kPartSuffix.size());
  // Searching from the end lets the name contain dots and dashes: ".a.png.1234-1" splits into 1234
  // and 1.
  const auto dot = stem.rfind('.');
  const auto dash = stem.rfind('-');
  if (dot == 0 || dot == std::string::npos || dash == std::string::npos || dash < dot + 2 || dash + 1 >= stem.size())
    return 0;
  const std::string pid = stem.substr(dot + 1, dash - dot - 1), n = stem.substr(dash + 1);
  const auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
  // Nine digits, at most 999999999, fit a 32-bit pid_t.
  if (!digits(pid) || !digits(n) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(pid));
}

// Signal 0 only tests for existence, and EPERM means that the process exists but belongs to
// someone else.
bool process_alive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int remove_stale_parts(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t writer = writer_of(it->path().filename().string());
    std::error_code type_ec;
    // Zero must be stopped before kill, where it would mean the caller's own process group.
    if (writer <= 0 || process_alive(writer) || !it->is_regular_file(type_ec)) continue;
    std::error_code remove_ec;
    if (fs::remove(it->path(), remove_ec)) ++removed;
  }
  return removed;
}

std::string numbered_name(const std::string& name, int n) {
  // Only the last extension is split off: "a.tar.gz" with 3 becomes "a.tar (3).gz".
  if (n <= 1) return name;
  const fs::path p(name);
  return p.stem().string() + " (" + std::to_string(n) + ")" + p.extension().string();
}

NewFile write_new_file(const fs::path& folder, const std::string& name, const std::vector<unsigned char>& bytes) {
  NewFile result;
  const fs::path tmp = temporary_path(folder, name);
  if (!write_synced(tmp, bytes, result.error)) {
    std::error_code ec;
    fs::remove(tmp, ec);
    return result;
  }
  for (int n = 1; n <= kMaxNumber; ++n) {
    const fs::path target = folder / numbered_name(name, n);
    const int err = rename_no_replace(tmp, target);
    // Only a taken name is worth another number; other errors would meet the next name too.
    if (err == EEXIST) continue;
    if (err != 0) {
      result.error = std::strerror(err);
      break;
    }
    sync_folder(folder);
    result.ok = true;
    result.path = target;
    return result;
  }
  if (result.error.empty()) result.error = "no free name for " + name;
  std::error_code ec;
  fs::remove(tmp, ec);
  return result;
}

}  // namespace engine::device
