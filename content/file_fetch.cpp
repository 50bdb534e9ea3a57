/*
 * Downloads a list of files one after the other and moves each good one from its numbered transfer
 * path to its real name in the staging folder. FetchFiles takes transfers queued ahead if they fit
 * the job, or queues its own, then waits for them in order. The caller's slots mirror what is
 * still running, so the caller can cancel from outside between frames. The result goes to
 * `outcome`, which must outlive the routine.
 */
#include "content/file_fetch.hpp"

#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace content {

bool request_succeeded(const engine::net::Request& r) {
  return r.is_done() && !r.failed() && r.status() >= 200 && r.status() < 300;
}

std::string storage_note(const fs::path& path) {
  std::error_code ec;
  // Free space can only be asked of an existing path, so the probe climbs to the nearest existing
  // parent: for /data/a/b with only /data present it ends at /data. A relative path with no
  // existing part ends empty and is asked as ".".
  fs::path probe = path;
  while (!probe.empty() && !fs::exists(probe, ec)) probe = probe.parent_path();
  const fs::space_info space = fs::space(probe.empty() ? fs::path(".") : probe, ec);
  if (ec) return "storage unknown: " + ec.message();
  return std::to_string(space.available) + " bytes free on " + probe.string();
}

namespace {

// Goes by the wording of the message. FetchFiles builds the "cannot move" text itself, so the two
// must be changed together.
bool is_storage_error(const std::string& error) {
  return error.starts_with("cannot write") || error.starts_with("cannot move");
}

}  // namespace

fs::path transfer_path(const fs::path& transfers, std::size_t index) { return transfers / std::to_string(index); }

std::shared_ptr<engine::net::Request> start_file(const std::string& address, const fs::path& target,
                                                 const engine::net::Request* after, engine::net::DownloadOptions options) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  return engine::net::client().download(address, target, after, options);
}

std::vector<std::shared_ptr<engine::net::Request>> queue_files(const std::string& base_url,
                                                               const std::vector<std::string>& names,
                                                               const fs::path& transfers,
                                                               engine::net::DownloadOptions options) {
  std::vector<std::shared_ptr<engine::net::Request>> queued;
  // Each transfer is chained to the one before it: of three files, 0 waits for nothing, 1 for 0
  // and 2 for 1.
  for (std::size_t i = 0; i < names.size(); ++i)
    queued.push_back(start_file(base_url + names[i], transfer_path(transfers, i), i ? queued.back().get() : nullptr,
                                options));
  return queued;
}

void cancel(std::shared_ptr<engine::net::Request>& slot) {
  if (slot) slot->cancel();
  slot.reset();
}

void cancel(std::vector<std::shared_ptr<engine::net::Request>>& slots) {
  // Slots already emptied are skipped by the single-slot cancel, so a partly used list can be
  // passed.
  for (auto& slot : slots) cancel(slot);
  slots.clear();
}

namespace {

// Whether `queued` holds, for every file, a transfer of that file into its place (hashed
// when digests are to be matched).
bool matches(const std::vector<std::shared_ptr<engine::net::Request>>& queued, const FileFetch& job) {
  // The list is taken whole or not at all: one missing, misplaced or unhashed transfer rejects it.
  // A hashed transfer is still accepted when no digests are to be matched.
  if (queued.size() != job.names.size()) return false;
  for (std::size_t i = 0; i < queued.size(); ++i) {
    const auto& r = queued[i];
    if (!r || r->url() != job.base_url + job.names[i] || r->file() != transfer_path(job.transfers, i)) return false;
    if (!job.digests.empty() && !r->options().sha256) return false;
  }
  return true;
}

}  // namespace

engine::Routine FetchFiles(FileFetch job, FetchOutcome& outcome) {
  outcome = FetchOutcome::done;
  const engine::net::DownloadOptions options{job.resumable, !job.digests.empty()};
  std::vector<std::shared_ptr<engine::net::Request>> own;
  std::vector<std::shared_ptr<engine::net::Request>>& queued = job.queued ? *job.queued : own;
  if (!matches(queued, job)) {
    // The rejected transfers are cancelled before new ones are queued, since both may write to the
    // same numbered paths.
    cancel(queued);
    queued = queue_files(job.base_url, job.names, job.transfers, options);
  }
  // What the loop has not taken yet; on every way out the rest is cancelled.
  std::vector<std::shared_ptr<engine::net::Request>> later = std::move(queued);
  queued.clear();
  for (std::size_t i = 0; i < job.names.size(); ++i) {
    const std::string address = job.base_url + job.names[i];
    engine::log::info("Bundle URL");
    engine::log::info(address);
    const fs::path target = job.staging / job.names[i];
    const fs::path transfer = transfer_path(job.transfers, i);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Moving the request out leaves an empty slot in `later`, so cancelling `later` no longer
    // reaches this one; the network branch below cancels it by itself.
    std::shared_ptr<engine::net::Request> www = std::move(later[i]);
    if (job.request_slot) *job.request_slot = www;
    // The caller's list is set to the files still waiting: of three files, 1 and 2 while 0 is
    // taken, and none while 2 is.
    if (job.queued) job.queued->assign(later.begin() + static_cast<std::ptrdiff_t>(i) + 1, later.end());
    while (!www->is_done()) {
      // The network is asked only while the transfer is unfinished; a file that has already
      // arrived is accepted even if the connection is gone.
      if (job.network_ok && !job.network_ok()) {
        www->cancel();
        cancel(later);
        if (job.queued) job.queued->clear();
        if (job.request_slot) job.request_slot->reset();
        co_await engine::next_frame;
        outcome = FetchOutcome::network_lost;
        co_return;
      }
      if (job.on_progress) job.on_progress(i, www->progress());
      co_await engine::end_of_frame;
    }
    if (job.request_slot) job.request_slot->reset();
    // Stays empty only if the file was received, passed its digest check and was moved. A file
    // with no entry in `digests` is not compared.
    std::string problem;
    if (!request_succeeded(*www)) {
      problem = www->failed() ? www->error() : "HTTP " + std::to_string(www->status());
    } else if (auto want = job.digests.find(job.names[i]); want != job.digests.end() && www->sha256() != want->second) {
      problem = "SHA-256 of " + job.names[i] + " is " + (www->sha256().empty() ? "unknown" : www->sha256()) +
                ", the manifest says " + want->second;
      engine::log::error("받은 파일 손상 : " + problem);
      // A complete file with the wrong digest is removed, so that a later resumable fetch cannot
      // continue from it.
      fs::remove(transfer, ec);
    } else {
      if (www->resumed_from() > 0)
        engine::log::info("이어받기 : " + job.names[i] + " from byte " + std::to_string(www->resumed_from()));
      // The move comes after the digest check, so the staging folder receives only accepted files.
      // The call also overwrites `ec`, so the test below sees this move alone and not the earlier
      // folder creation.
      fs::rename(transfer, target, ec);
      if (ec) problem = "cannot move " + transfer.string() + " to " + target.string() + ": " + ec.message();
    }
    if (!problem.empty()) {
      cancel(later);
      if (job.queued) cancel(*job.queued);
      engine::log::info("다운로드 오류 : " + problem);
      // The child sees the network message; the log keeps the real cause.
      if (is_storage_error(problem)) engine::log::error("저장 실패 : " + problem + " (" + storage_note(target) + ")");
      co_await engine::next_frame;
      outcome = FetchOutcome::file_failed;
      co_return;
    }
    engine::log::info("에셋번들 다운로드 성공 : " + std::to_string(i + 1) + "번째");
    // Called after the move, so the callback can already find the file under its staging name.
    if (job.on_file_done) job.on_file_done(i);
    co_await engine::next_frame;
  }
}

}  // namespace content
