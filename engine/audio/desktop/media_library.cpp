/*
 * Opens the media module's shared library once, at the first lookup or earlier on a worker thread,
 * and finds its functions by name. The state goes from idle to loading to done under the mutex,
 * and whoever moves it out of idle has load() run. Other callers wait until it is done. A failure
 * is kept as well: later lookups return null with the same message and do not try again.
 */
#include "engine/audio/media_library.hpp"

#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>

#include "engine/audio/log.hpp"

namespace engine::audio {

namespace fs = std::filesystem;

MediaModule::MediaModule(std::vector<fs::path> files) : files_(std::move(files)) {}

MediaModule::~MediaModule() {
  // Destroying a std::thread that is still joinable ends the program; the join also keeps the
  // members alive until load() returns.
  if (loader_.joinable()) loader_.join();
}

std::vector<fs::path> MediaModule::default_files() {
  std::vector<fs::path> dirs;
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&media_module), &self) != 0 && self.dli_fname)
    dirs.push_back(fs::path(self.dli_fname).parent_path());
  char exe[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) dirs.push_back(fs::path(std::string(exe, static_cast<std::size_t>(n))).parent_path());
  dirs.emplace_back(TOBARIN_MEDIA_MODULE_DIR);
  std::vector<fs::path> files;
  for (const fs::path& dir : dirs) {
    const fs::path file = dir / TOBARIN_MEDIA_MODULE_NAME;
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  return files;
}

void MediaModule::start_loading() {
  // After the first call this flag lets the per-frame calls return without taking the mutex.
  if (start_asked_.exchange(true)) return;
  std::lock_guard lock(mutex_);
  if (state_ != State::idle) return;
  state_ = State::loading;
  loader_ = std::thread([this] {
    pthread_setname_np(pthread_self(), "media-load");
    load();
  });
}

void* MediaModule::function(const char* name, std::string& error) {
  std::unique_lock lock(mutex_);
  if (state_ == State::idle) {
    state_ = State::loading;
    // load() locks the same mutex to publish its result, so holding it here would deadlock.
    lock.unlock();
    load();
    lock.lock();
  }
  done_.wait(lock, [this] { return state_ == State::done; });
  if (!handle_) {
    error = error_;
    return nullptr;
  }
  void* found = ::dlsym(handle_, name);
  if (!found) error = "the media module has no " + std::string(name);
  return found;
}

void MediaModule::load() {
  void* handle = nullptr;
  std::string error;
  std::string tried;
  for (const fs::path& file : files_) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
      tried += (tried.empty() ? "" : ", ") + file.string();
      continue;
    }
    handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      error = "cannot load the media module " + file.string() + ": " + (why ? why : "unknown error");
    }
    // The first file that exists decides: if it fails to open, later folders are not tried.
    break;
  }
  if (!handle && error.empty()) error = "the media module is missing (looked for " + tried + ")";
  if (!handle) log::error("audio: " + error + "; no sound or video can be decoded");
  {
    std::lock_guard lock(mutex_);
    handle_ = handle;
    error_ = std::move(error);
    state_ = State::done;
  }
  done_.notify_all();
}

MediaModule& media_module() {
  static MediaModule instance(MediaModule::default_files());
  return instance;
}

void start_loading_media() { media_module().start_loading(); }

void* media_function(const char* name, std::string& error) { return media_module().function(name, error); }

}  // namespace engine::audio
