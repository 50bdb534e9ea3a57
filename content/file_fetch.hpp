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
  // The next file's transfer, started early (see start_file); taken when its turn comes.
  std::shared_ptr<engine::net::Request>* next_slot = nullptr;
};

// Where file `index` of a fetch arrives before it moves to the staging folder.
std::filesystem::path transfer_path(const std::filesystem::path& transfers, std::size_t index);
// Starts downloading `address` into `target` (creating its folder), with `after` once that
// transfer has ended well. A file's transfer is asked for before its turn, so the connection
// never idles between files; FetchFiles adopts it from `next_slot` when it matches.
std::shared_ptr<engine::net::Request> start_file(const std::string& address, const std::filesystem::path& target,
                                                 const engine::net::Request* after = nullptr,
                                                 engine::net::DownloadOptions options = {});
// Cancels and forgets a transfer, if any.
void cancel(std::shared_ptr<engine::net::Request>& slot);

enum class FetchOutcome { done, network_lost, file_failed };

// What the storage under `path` says when a write failed: its free space, or why it cannot
// be asked ("12345 bytes free on /data/...").
std::string storage_note(const std::filesystem::path& path);

// Logs "Bundle URL" and each address; a file whose digest is not the listed one fails the
// fetch (and is removed);, and "에셋번들 다운로드 성공 : N번째" per file; after a
// failure it waits one frame before it ends, so the caller reports it in the next frame.
// With `next_slot`, each file's transfer starts on the network worker the moment the one
// before it has arrived.
engine::Routine FetchFiles(FileFetch job, FetchOutcome& outcome);

}  // namespace content
