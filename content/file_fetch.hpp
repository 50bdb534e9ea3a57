#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/package_manifest.hpp"
#include "engine/core/routine.hpp"
#include "engine/net/http.hpp"

namespace content {

// A finished reply with a body: no transfer error and a 2xx status.
bool request_succeeded(const engine::net::Request& r);

// The package files of one request, fetched one after the other into a staging folder.
struct FileFetch {
  std::string base_url;             // ends in "/"
  std::vector<std::string> names;   // file names, checked before
  std::filesystem::path staging;
  std::filesystem::path transfers;  // file i arrives as transfers/<i>, then moves to staging
  std::function<bool()> network_ok;
  // Each file's SHA-256 to match as it arrives; empty: none are checked.
  PackageManifest digests;
  // Transfers cut off keep their part and are continued by the next fetch.
  bool resumable = false;
  // Each frame while file `index` arrives, with its share done (0..1).
  std::function<void(std::size_t index, float file_progress)> on_progress;
  std::function<void(std::size_t index)> on_file_done;
  std::shared_ptr<engine::net::Request>* request_slot = nullptr;  // the transfer in flight
  // Transfers of the files by index, asked for ahead (see queue_files); FetchFiles takes
  // those that match, asks for the rest at its start and leaves the slots empty.
  std::vector<std::shared_ptr<engine::net::Request>>* queued = nullptr;
};

// Where file `index` of a fetch arrives before it moves to the staging folder.
std::filesystem::path transfer_path(const std::filesystem::path& transfers, std::size_t index);
// Starts downloading `address` into `target` (creating its folder), with `after` once that
// transfer has ended well.
std::shared_ptr<engine::net::Request> start_file(const std::string& address, const std::filesystem::path& target,
                                                 const engine::net::Request* after = nullptr,
                                                 engine::net::DownloadOptions options = {});
// Asks at once for every file of `names` (from `base_url`, into its transfer path), each
// transfer starting on the network worker the moment the one before it has arrived, so the
// connection never waits for a frame between files.
std::vector<std::shared_ptr<engine::net::Request>> queue_files(const std::string& base_url,
                                                               const std::vector<std::string>& names,
                                                               const std::filesystem::path& transfers,
                                                               engine::net::DownloadOptions options = {});
// Cancels and forgets a transfer, if any.
void cancel(std::shared_ptr<engine::net::Request>& slot);
void cancel(std::vector<std::shared_ptr<engine::net::Request>>& slots);

enum class FetchOutcome { done, network_lost, file_failed };

// What the storage under `path` says when a write failed: its free space, or why it cannot
// be asked ("12345 bytes free on /data/...").
std::string storage_note(const std::filesystem::path& path);

// Logs "Bundle URL" and each address, and "에셋번들 다운로드 성공 : N번째" per file; a
// file whose digest is not the listed one fails the fetch (and is removed); after a failure
// it waits one frame before it ends, so the caller reports it in the next frame. Every
// file's transfer is queued at the start (see queue_files); the files are taken in order,
// one a frame at most.
engine::Routine FetchFiles(FileFetch job, FetchOutcome& outcome);

}  // namespace content
