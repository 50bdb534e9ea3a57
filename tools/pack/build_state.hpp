#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace tobarin::pack {

// Remembers, per output file (by its normalised path), the signature of what it was built
// from, so a run rebuilds only outputs that are missing or whose sources changed. The file
// names outputs relative to its own folder, so a build folder copied whole stays up to date.
class BuildState {
 public:
  explicit BuildState(std::filesystem::path file);
  bool up_to_date(const std::filesystem::path& output, const std::string& signature) const;
  void record(const std::filesystem::path& output, const std::string& signature);
  void save() const;
  // Deletes the outputs of earlier runs that this run neither built nor found up to date
  // (their sources were removed); returns how many.
  int prune();

  // Counters of the current run.
  int built() const { return built_; }
  int skipped() const { return skipped_; }
  void count_skipped() {
    std::lock_guard lock(mutex_);
    ++skipped_;
  }

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> signatures_;
  mutable std::set<std::string> touched_;
  int built_ = 0;
  int skipped_ = 0;
};

// The one spelling of a path: absolute, with links, "." and ".." resolved as far as it exists.
std::string normalised_path(const std::filesystem::path& path);

// A short hex digest of some text (FNV-1a, 64 bits).
std::string digest(std::string_view text);
// Digest of a file's bytes; "missing" when it cannot be read.
std::string file_digest(const std::filesystem::path& file);

}  // namespace tobarin::pack
