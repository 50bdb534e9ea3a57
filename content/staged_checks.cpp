/*
 * Runs one background check per arrived bundle and gathers the results in the order the files
 * arrived.
 */
#include "content/staged_checks.hpp"

#include "content/package_check.hpp"

namespace content {

StagedChecks::~StagedChecks() {
  for (auto& c : checks_)
    if (c.valid()) c.wait();
}

void StagedChecks::arrived(const std::filesystem::path& folder, const std::string& name, const std::string& game_root) {
  if (!name.ends_with(".bundle")) return;
  const std::string root = name == game_root + ".bundle" ? game_root : "";
  checks_.push_back(std::async(std::launch::async, [file = folder / name, root] { return package_problem(file, root); }));
}

std::optional<std::string> StagedChecks::problem() {
  std::optional<std::string> first;
  for (auto& c : checks_) {
    // get() waits for its task and rethrows an exception from it; the loop goes on after the first
    // problem so the later results are collected too.
    auto p = c.get();
    if (p && !first) first = std::move(p);
  }
  checks_.clear();
  return first;
}

}  // namespace content
