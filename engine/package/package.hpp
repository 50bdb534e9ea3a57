#pragma once
// engine/package: content package files (zip): open, load a named object asynchronously, close.
// Depends on engine/core; libzip stays inside it.
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <condition_variable>
#include <vector>

#include "engine/core/resources.hpp"
#include "engine/core/routine.hpp"

struct zip;

namespace engine {
class Prefab;
}

namespace engine::package {

// A package that cannot be opened or read; the message names the file (and entry).
class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The asynchronous load of one named object (a prefab document) from a package.
// Progress follows the bytes of the object's document and of its asset folder.
class ObjectLoad : public AsyncOperation {
 public:
  bool is_done() const override { return done_.load(std::memory_order_acquire); }
  float progress() const override;
  bool failed() const { return is_done() && !error_.empty(); }
  // Valid once done.
  const std::string& error() const { return error_; }
  std::shared_ptr<Prefab> prefab() const { return is_done() ? prefab_ : nullptr; }
  const std::string& name() const { return name_; }
  // Loads of every package not yet done (automation paces frames in real time meanwhile).
  static int in_flight();
  // Threads the loads of every package have started so far (never more than kLoadThreads).
  static std::size_t worker_threads();
  static constexpr std::size_t kLoadThreads = 2;

 private:
  friend class Package;
  void finish();
  std::string name_;
  std::atomic<std::uint64_t> bytes_done_{0};
  std::atomic<std::uint64_t> bytes_total_{0};
  std::atomic<int> assets_total_{0};
  std::atomic<int> assets_done_{0};
  std::atomic<bool> done_{false};
  std::string error_;
  std::shared_ptr<Prefab> prefab_;
};

// A content package file: a zip holding prefab documents and their assets under the same
// paths they have in the app data folder ("Game/<name>.json", "Game/<name>/...").
// While open it serves its files as a FileProvider; close() keeps what was already taken.
//
//   auto package = Package::open(path);            // throws PackageError
//   package->mount(Runtime::current().resources());
//   auto load = package->load_object_async(name);
//   while (!load->is_done()) { bar = load->progress(); co_await end_of_frame; }   // or co_await load
//   if (!load->failed()) load->prefab()->instantiate(parent);
//   package->close();                                // the instance stays
class Package : public FileProvider, public std::enable_shared_from_this<Package> {
 public:
  // Entries are refused before they are inflated when their directory size is beyond these
  // (a few kilobytes of a package can claim gigabytes).
  static constexpr std::uint64_t kMaxEntryBytes = 64u << 20;
  static constexpr std::uint64_t kMaxDocumentBytes = 16u << 20;

  // Opens and checks the central directory. Corrupt or truncated files and entries with
  // unsafe names (absolute, "..", backslash, control characters) throw PackageError.
  static std::shared_ptr<Package> open(const std::filesystem::path& file);
  ~Package() override;
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool is_open() const;
  std::vector<std::string> entry_names() const;
  // The entry of the object called `name`: "<name>.json" in any folder, the shallowest first.
  std::optional<std::string> object_entry(std::string_view name) const;

  // FileProvider (nothing once closed). A damaged entry reads as missing and is logged.
  std::optional<std::vector<unsigned char>> read(const std::string& path) const override;
  bool exists(const std::string& path) const override;
  // Reads an entry; throws PackageError naming the entry on a damaged one or one larger than
  // kMaxEntryBytes.
  std::vector<unsigned char> read_entry(const std::string& path) const;
  // The first `count` bytes of an entry (fewer when it is shorter); throws PackageError.
  std::vector<unsigned char> read_entry_head(const std::string& path, std::size_t count) const;
  // The entry's size as the directory gives it (0 when there is no such entry).
  std::uint64_t size_of(const std::string& path) const;
  // Reads every entry through to its end in small pieces, so libzip checks each size and
  // CRC; throws PackageError naming the first damaged entry.
  void check_entries() const;

  // Starts loading the object `name` on one of the package loads' worker threads (a few,
  // shared by every package; loads beyond them wait their turn). A missing object, a damaged entry, a
  // document larger than kMaxDocumentBytes or bad JSON ends the operation failed with a clear error.
  // Once mounted, the worker also prepares the assets the document names (Resources::prepare).
  std::shared_ptr<ObjectLoad> load_object_async(const std::string& name);

  // Makes the package's files visible through `resources` until close().
  void mount(Resources& resources);

  // Stops pending loads (they end failed), unmounts and closes the file. Objects built
  // from the package stay. Safe to call twice.
  void close();

 private:
  explicit Package(std::filesystem::path path) : path_(std::move(path)) {}
  void run_load(const std::shared_ptr<ObjectLoad>& op, std::string entry, Resources* resources);
  std::uint64_t entry_size(const std::string& name) const;

  std::filesystem::path path_;
  mutable std::mutex mutex_;  // guards archive_ and cache_
  zip* archive_ = nullptr;
  std::vector<std::string> names_;
  std::map<std::string, std::vector<unsigned char>, std::less<>> cache_;  // read ahead by loads
  std::mutex pending_mutex_;
  std::condition_variable pending_done_;
  int pending_ = 0;  // loads posted to the workers and not yet through
  std::atomic<bool> closing_{false};
  Resources* mounted_ = nullptr;
};

}  // namespace engine::package
