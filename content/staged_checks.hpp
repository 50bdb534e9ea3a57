#pragma once
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace content {

// Checks each package file of a download on a worker thread as soon as it has arrived
// (opened, every entry read against its CRC), while the files after it still download.
class StagedChecks {
 public:
  StagedChecks() = default;
  StagedChecks(const StagedChecks&) = delete;
  StagedChecks& operator=(const StagedChecks&) = delete;
  ~StagedChecks();  // waits for checks still running

  // `name` has arrived in `folder`; packages (".bundle") are checked, the game's package
  // (`game_root` + ".bundle") also for its game root object.
  void arrived(const std::filesystem::path& folder, const std::string& name, const std::string& game_root);
  // The first problem in arrival order; waits for checks still running.
  std::optional<std::string> problem();

 private:
  std::vector<std::future<std::optional<std::string>>> checks_;
};

}  // namespace content
