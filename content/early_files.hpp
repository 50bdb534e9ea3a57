#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http.hpp"

namespace content {

// A new version's package files, started on the network worker the moment both the info
// file and its check list are back, before the downloader's routine has seen either; the
// replies get the same checks the routine gives them. The files start behind whichever
// reply came back last (see Request::follow_ups), hashed when there is a check list.
class EarlyFiles : public std::enable_shared_from_this<EarlyFiles> {
 public:
  struct Job {
    int installed = 0;        // the installed version: no files for this one
    std::string game_bundle;  // the package the info file must list
    std::string base_url;     // the package folder's address, ends in "/"
    std::filesystem::path transfers;
  };
  static std::shared_ptr<EarlyFiles> create(Job job);

  // The FollowUps of the info file's request and of the check list's.
  engine::net::FollowUps for_info();
  engine::net::FollowUps for_sums();

 private:
  explicit EarlyFiles(Job job) : job_(std::move(job)) {}
  using Reply = std::pair<long, std::string>;
  std::vector<engine::net::FollowUp> arrived(std::optional<Reply>& slot, long status, const std::string& body);
  std::vector<engine::net::FollowUp> files() const;

  Job job_;
  std::mutex mutex_;
  std::optional<Reply> info_, sums_;
};

}  // namespace content
