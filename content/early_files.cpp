/*
 * Works out which package files can be started ahead, from two replies that may come in either
 * order. Both callbacks store their reply in one shared object; the one that fills the second slot
 * gets the file list, the other an empty list. A failed reply or a refused check also gives an
 * empty list, so nothing is started early from it.
 */
#include "content/early_files.hpp"

#include "content/file_fetch.hpp"
#include "content/ini_file.hpp"
#include "content/package_check.hpp"
#include "content/package_files.hpp"
#include "content/package_manifest.hpp"

namespace content {

// The private constructor is out of reach for make_shared. The object must be owned by a
// shared_ptr before for_info() or for_sums() calls shared_from_this().
std::shared_ptr<EarlyFiles> EarlyFiles::create(Job job) {
  return std::shared_ptr<EarlyFiles>(new EarlyFiles(std::move(job)));
}

engine::net::FollowUps EarlyFiles::for_info() {
  return [self = shared_from_this()](long status, const std::string& body) {
    return self->arrived(self->info_, status, body);
  };
}

engine::net::FollowUps EarlyFiles::for_sums() {
  return [self = shared_from_this()](long status, const std::string& body) {
    return self->arrived(self->sums_, status, body);
  };
}

std::vector<engine::net::FollowUp> EarlyFiles::arrived(std::optional<Reply>& slot, long status,
                                                       const std::string& body) {
  // One lock covers both storing and testing, so two replies arriving together cannot each miss
  // the other. files() runs under this lock and must not take it again.
  std::lock_guard lock(mutex_);
  slot = Reply{status, body};
  return info_ && sums_ ? files() : std::vector<engine::net::FollowUp>{};
}

std::vector<engine::net::FollowUp> EarlyFiles::files() const {
  const auto ok = [](long status) { return status >= 200 && status < 300; };
  if (!ok(info_->first)) return {};
  IniFile ini(IniFile::Text{info_->second});
  const PackageInfo info = read_package_info(ini);
  if (info.version == job_.installed || first_unsafe_entry(info.files) || info_problem(info, job_.game_bundle))
    return {};
  bool hashed = false;
  // A 404 means there is no check list, and the files go unhashed; another status outside 2xx
  // starts nothing.
  if (sums_->first != 404) {
    if (!ok(sums_->first)) return {};
    const auto manifest = parse_manifest(sums_->second);
    if (!manifest || first_unnamed(*manifest, info.files)) return {};
    hashed = true;
  }
  std::vector<engine::net::FollowUp> files;
  for (std::size_t i = 0; i < info.files.size(); ++i)
    files.push_back({job_.base_url + info.files[i], transfer_path(job_.transfers, i), {/*resumable=*/true, hashed}});
  return files;
}

}  // namespace content
