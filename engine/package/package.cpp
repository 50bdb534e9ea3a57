/*
 * Reads a zip archive through libzip and turns the JSON documents in it into prefabs on a shared
 * worker pool. open() checks the entry names before handing the package out. load_object_async()
 * finds an entry and posts run_load(), which reads the document and part of its asset folder,
 * fills cache_ and publishes the result through finish(). mutex_ serialises use of the archive
 * handle and the cache, while pending_ counts posted loads so that close() can wait for them
 * before discarding the archive.
 */
#include "engine/package/package.hpp"

#include <zip.h>

#include <algorithm>

#include "engine/package/log.hpp"
#include "engine/core/prefab_load.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/worker_pool.hpp"

namespace engine::package {

namespace {
// Raised once per load_object_async() call and lowered in finish(). Relaxed order is enough
// because no other data is published through it.
std::atomic<int> g_loads_in_flight{0};

// Read-ahead of a load: entries up to this size, up to this much in all.
constexpr std::uint64_t kReadAheadEntryBytes = 16u << 20;
constexpr std::uint64_t kReadAheadBytes = 96u << 20;

// One pool for the whole process, built on first use, so loads from several packages share its
// threads.
WorkerPool& load_pool() {
  static WorkerPool pool(ObjectLoad::kLoadThreads);
  return pool;
}
}  // namespace

int ObjectLoad::in_flight() { return g_loads_in_flight.load(std::memory_order_relaxed); }

std::size_t ObjectLoad::worker_threads() { return load_pool().threads(); }

void ObjectLoad::finish() {
  // The exchange lets only the first call lower the counter. Its release half pairs with the
  // acquire in is_done(), so error_ and prefab_ must be written before this point.
  if (!done_.exchange(true, std::memory_order_acq_rel)) g_loads_in_flight.fetch_sub(1, std::memory_order_relaxed);
}
namespace {

std::string zip_error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // Copied into a string because zip_error_fini() frees the text the error owns.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::size_t depth_of(std::string_view path) { return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')); }

}  // namespace

// Stays at 0.95 or below until finish() has run, so 1 means done. With 100 of 200 bytes read and 1
// of 4 assets prepared it gives 0.25 + 0.1125 = 0.3625.
float ObjectLoad::progress() const {
  if (is_done()) return 1.0f;
  const auto total = bytes_total_.load(std::memory_order_relaxed);
  if (total == 0) return 0.0f;
  const double part = static_cast<double>(bytes_done_.load(std::memory_order_relaxed)) / static_cast<double>(total);
  // Reading is the first half; parsing and preparing the assets the document names the rest.
  const int assets = assets_total_.load(std::memory_order_relaxed);
  const double prepared = assets > 0 ? static_cast<double>(assets_done_.load(std::memory_order_relaxed)) / assets : 0.0;
  return static_cast<float>(std::min(part, 1.0) * 0.5 + prepared * 0.45);
}

std::shared_ptr<Package> Package::open(const std::filesystem::path& file) {
  const std::string where = "package " + file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw PackageError(where + ": no such file");

  int code = 0;
  zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) throw PackageError(where + ": not a readable package (" + zip_error_text(code) + ")");

  // The constructor is private, so make_shared cannot reach it. From here the destructor closes
  // the archive if something below throws.
  std::shared_ptr<Package> package(new Package(file));
  package->archive_ = archive;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    std::string name = raw ? raw : "";
    if (!is_safe_relative_path(name)) {
      package->close();
      throw PackageError(where + ": refused entry with an unsafe name \"" + name + "\"");
    }
    package->names_.push_back(std::move(name));
  }
  return package;
}

Package::~Package() { close(); }

bool Package::is_open() const {
  std::lock_guard lock(mutex_);
  return archive_ != nullptr;
}

std::vector<std::string> Package::entry_names() const {
  std::lock_guard lock(mutex_);
  return names_;
}

std::optional<std::string> Package::object_entry(std::string_view name) const {
  std::lock_guard lock(mutex_);
  const std::string file = std::string(name) + ".json";
  const std::string* best = nullptr;
  // The character before the file name must be a slash: for "x", "Game/x.json" matches but
  // "Game/max.json" does not. Among equally shallow matches the first in archive order wins.
  for (const auto& entry : names_) {
    const bool matches = entry == file || (entry.size() > file.size() && entry.ends_with(file) &&
                                           entry[entry.size() - file.size() - 1] == '/');
    if (matches && (!best || depth_of(entry) < depth_of(*best))) best = &entry;
  }
  if (!best) return std::nullopt;
  return *best;
}

// Callers hold mutex_ and have checked archive_. Locking here would deadlock, as the mutex is not
// recursive. An unknown size also comes back as 0.
std::uint64_t Package::entry_size(const std::string& name) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(archive_, name.c_str(), ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return 0;
  return st.size;
}

std::vector<unsigned char> Package::read_entry(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const std::string where = "package " + path_.string() + ": entry \"" + path + "\"";
  // The lookup hands out a copy, so the cached bytes stay for later readers. close() empties the
  // cache under the same lock, so a closed package gets past this to the error below.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  if (!archive_) throw PackageError(where + ": package is closed");
  const std::uint64_t size = entry_size(path);
  if (size > kMaxEntryBytes)
    throw PackageError(where + ": too large (" + std::to_string(size) + " bytes, at most " + std::to_string(kMaxEntryBytes) + ")");
  zip_file_t* file = zip_fopen(archive_, path.c_str(), ZIP_FL_ENC_RAW);
  if (!file) throw PackageError(where + ": " + zip_strerror(archive_));
  std::vector<unsigned char> bytes(size);
  zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
  // Reading past the end makes libzip check the CRC.
  unsigned char extra = 0;
  // An intact entry gives exactly 0 here, an empty one included. A positive result means the data
  // runs on past the size in the directory.
  const zip_int64_t tail = got < 0 ? -1 : zip_fread(file, &extra, 1);
  std::string problem;
  // The message belongs to the open entry, so it is copied before zip_fclose().
  if (got < 0 || tail < 0) problem = zip_file_strerror(file);
  else if (static_cast<std::uint64_t>(got) != bytes.size() || tail != 0) problem = "size does not match the directory";
  zip_fclose(file);
  if (!problem.empty()) throw PackageError(where + ": damaged (" + problem + ")");
  return bytes;
}

// Goes to the archive even when the entry is cached, and stops after the head, so damage further
// on goes unnoticed.
std::vector<unsigned char> Package::read_entry_head(const std::string& path, std::size_t count) const {
  std::lock_guard lock(mutex_);
  const std::string where = "package " + path_.string() + ": entry \"" + path + "\"";
  if (!archive_) throw PackageError(where + ": package is closed");
  zip_file_t* file = zip_fopen(archive_, path.c_str(), ZIP_FL_ENC_RAW);
  if (!file) throw PackageError(where + ": " + zip_strerror(archive_));
  std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, entry_size(path))));
  const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
  const std::string problem = got < 0 ? zip_file_strerror(file) : "";
  zip_fclose(file);
  if (!problem.empty()) throw PackageError(where + ": damaged (" + problem + ")");
  // The read may return fewer bytes than asked for; the unread rest of the buffer is dropped.
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

std::uint64_t Package::size_of(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return archive_ ? entry_size(path) : 0;
}

void Package::check_entries() const {
  // Held for the whole pass, so other reads of this package wait until it ends.
  std::lock_guard lock(mutex_);
  if (!archive_) throw PackageError("package " + path_.string() + ": package is closed");
  std::vector<unsigned char> buffer(64 * 1024);
  for (const auto& name : names_) {
    if (name.ends_with("/")) continue;
    const std::string where = "package " + path_.string() + ": entry \"" + name + "\"";
    zip_file_t* file = zip_fopen(archive_, name.c_str(), ZIP_FL_ENC_RAW);
    if (!file) throw PackageError(where + ": " + zip_strerror(archive_));
    const std::uint64_t expected = entry_size(name);
    std::uint64_t total = 0;
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0) total += static_cast<std::uint64_t>(got);
    std::string problem;
    if (got < 0) problem = zip_file_strerror(file);
    else if (total != expected) problem = "size does not match the directory";
    zip_fclose(file);
    if (!problem.empty()) throw PackageError(where + ": damaged (" + problem + ")");
  }
}

std::optional<std::vector<unsigned char>> Package::read(const std::string& path) const {
  // exists() releases the lock before read_entry() takes it again. If the package closes in
  // between, read_entry() throws and the catch below turns that into a missing file.
  if (!is_safe_relative_path(path) || !exists(path)) return std::nullopt;
  try {
    return read_entry(path);
  } catch (const PackageError& e) {
    log::error(e.what());
    return std::nullopt;
  }
}

bool Package::exists(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // names_ survives close(), so the handle has to decide.
  if (!archive_) return false;
  return std::find(names_.begin(), names_.end(), path) != names_.end();
}

std::shared_ptr<ObjectLoad> Package::load_object_async(const std::string& name) {
  auto op = std::make_shared<ObjectLoad>();
  // Counted before the early return below, since finish() lowers the counter on that path too.
  g_loads_in_flight.fetch_add(1, std::memory_order_relaxed);
  op->name_ = name;
  auto entry = object_entry(name);
  if (!is_open() || !entry) {
    op->error_ = "package " + path_.string() + (is_open() ? ": no object named \"" + name + "\"" : ": package is closed");
    op->finish();
    return op;
  }
  {
    std::lock_guard lock(pending_mutex_);
    // Counted before posting; otherwise a quick worker could lower it first, or close() could see
    // zero with a load queued.
    ++pending_;
  }
  // The raw this stays valid because the destructor runs close(), which waits for pending_ to
  // reach zero. mounted_ is captured now, so a later mount() does not affect this load.
  load_pool().post([this, op, e = *entry, resources = mounted_]() {
    run_load(op, e, resources);
    std::lock_guard lock(pending_mutex_);
    // Notified with the lock held: once close() sees zero the package may be destroyed, condition
    // variable included.
    if (--pending_ == 0) pending_done_.notify_all();
  });
  return op;
}

void Package::run_load(const std::shared_ptr<ObjectLoad>& op, std::string entry, Resources* resources) {
  // The document first, then its asset folder ("Game/x.json" → "Game/x/..."), read ahead.
  // Only what fits the read-ahead budget is read here; larger entries are read when asked for.
  const std::string folder = entry.substr(0, entry.size() - 5) + "/";
  std::vector<std::string> files{entry};
  std::uint64_t total = 0;
  {
    std::lock_guard lock(mutex_);
    total = archive_ ? entry_size(entry) : 0;
    if (total > kMaxDocumentBytes) {
      // A scene document inflates into far more memory as objects: refused before reading.
      op->error_ = "package " + path_.string() + ": scene document \"" + entry + "\" too large (" +
                   std::to_string(total) + " bytes, at most " + std::to_string(kMaxDocumentBytes) + ")";
      op->finish();
      return;
    }
    for (const auto& n : names_) {
      if (!n.starts_with(folder) || n.ends_with("/")) continue;
      const std::uint64_t size = archive_ ? entry_size(n) : 0;
      // Skips rather than stops: with 90 MiB counted, a 10 MiB entry is passed over but a later 4
      // MiB one still fits. The document counts towards the total.
      if (size > kReadAheadEntryBytes || total + size > kReadAheadBytes) continue;
      files.push_back(n);
      total += size;
    }
  }
  op->bytes_total_.store(total, std::memory_order_relaxed);
  try {

    std::vector<unsigned char> document;
    // mutex_ must be free by now, because read_entry() locks it for each file. That also lets
    // other readers in between files.
    for (const auto& f : files) {
      if (closing_.load()) throw PackageError("package " + path_.string() + ": closed while loading");
      auto bytes = read_entry(f);
      op->bytes_done_.fetch_add(bytes.size(), std::memory_order_relaxed);
      if (f == entry) {
        document = std::move(bytes);
      } else {
        std::lock_guard lock(mutex_);
        cache_.emplace(f, std::move(bytes));
      }
    }
    const std::string text(document.begin(), document.end());
    const std::string file = path_.filename().string() + ":" + entry;
    auto prefab = std::make_shared<Prefab>(parse_document(text, file), file);
    if (resources) {
      // Sounds decoded here, not while the main thread builds the objects.
      const auto assets = preparable_assets(prefab->document(), *resources);
      op->assets_total_.store(static_cast<int>(assets.size()), std::memory_order_relaxed);
      prepare_assets(*resources, assets, op->assets_done_, closing_);
    }
    // Checked again because closing may have begun during parsing or preparation; the finished
    // prefab is then dropped.
    if (closing_.load()) throw PackageError("package " + path_.string() + ": closed while loading");
    op->prefab_ = std::move(prefab);
  } catch (const std::exception& e) {
    // A non-empty error_ is what failed() tests. Catching here also lets finish() and the pending_
    // countdown run.
    op->error_ = e.what();
    op->prefab_.reset();
  }
  op->finish();
}

void Package::mount(Resources& resources) {
  if (mounted_ == &resources) return;
  if (mounted_) mounted_->remove_provider(this);
  // shared_from_this() needs a shared owner, which open() provides. The Resources must outlive the
  // mount, as only a raw pointer to it is kept.
  resources.add_provider(shared_from_this());
  mounted_ = &resources;
}

void Package::close() {
  // Set before waiting so that running loads stop at their next check. It is never cleared, so a
  // closed package cannot be reopened.
  closing_.store(true);
  {
    // Queued loads still run, each ending at once as closed.
    std::unique_lock lock(pending_mutex_);
    pending_done_.wait(lock, [this] { return pending_ == 0; });
  }
  if (mounted_) {
    Resources* r = mounted_;
    mounted_ = nullptr;
    r->remove_provider(this);
  }
  std::lock_guard lock(mutex_);
  cache_.clear();
  if (archive_) {
    // Releases the archive without writing anything back to the file.
    zip_discard(archive_);
    archive_ = nullptr;
  }
}

}  // namespace engine::package
