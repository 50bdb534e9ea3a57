#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::audio {

// FFmpeg and the many libraries it needs live in a module of their own (engine_media), loaded
// with dlopen, so a program does not pay for loading them before its first frame (the
// desktop's loader; the browser build links the module in: web/linked_media.hpp).
class MediaModule {
 public:
  // Loads the first of `files` that exists.
  explicit MediaModule(std::vector<std::filesystem::path> files);
  // The module itself stays loaded until the process ends.
  ~MediaModule();
  MediaModule(const MediaModule&) = delete;
  MediaModule& operator=(const MediaModule&) = delete;

  // Starts loading on a thread of its own; returns at once.
  void start_loading();
  // The module's function `name`: loads the module first, or waits for the load under way.
  // nullptr when the module or the function is missing; `error` then says why.
  void* function(const char* name, std::string& error);

  // Where the process's module is: beside the library holding this code (the executable in
  // a static build), beside the executable, and where the build put it.
  static std::vector<std::filesystem::path> default_files();

 private:
  enum class State { idle, loading, done };
  void load();

  const std::vector<std::filesystem::path> files_;
  std::atomic<bool> start_asked_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::idle;
  void* handle_ = nullptr;
  std::string error_;
  std::thread loader_;
};

// The process's module (MediaModule::default_files).
MediaModule& media_module();

// The media functions, on every platform: on the desktop media_module().start_loading() and
// .function(); in the browser the linked module's (loading is a no-op there).
void start_loading_media();
void* media_function(const char* name, std::string& error);

}  // namespace engine::audio
