#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/pixel_image.hpp"
#include "engine/render/texture.hpp"

// Pictures read and made small on a worker thread and kept in memory for the rest of the run.
// Everything but the worker runs on the main thread.
class ThumbnailMaker {
 public:
  struct Picture {
    std::shared_ptr<engine::render::Texture> texture;  // null while it is being made
    bool failed = false;  // the file cannot be shown: the texture is a placeholder
  };

  ThumbnailMaker();
  ~ThumbnailMaker();
  ThumbnailMaker(const ThumbnailMaker&) = delete;
  ThumbnailMaker& operator=(const ThumbnailMaker&) = delete;

  // The app's one maker.
  static ThumbnailMaker& Shared();

  // `file` fitted into max_w x max_h (0 x 0: the whole picture). Answers from the cache when it
  // is there; otherwise asks the worker (the latest request is made first) and answers empty.
  Picture Get(const std::filesystem::path& file, int max_w, int max_h);
  // Moves what the worker finished into the cache; true when something arrived.
  bool Collect();
  // Drops requests the worker has not begun (pictures that are no longer shown).
  void CancelQueued();
  // Forgets every size of `file` (it was deleted).
  void Forget(const std::filesystem::path& file);
  std::size_t CachedCount() const { return cache_.size(); }
  // How many pictures the worker has made since the start.
  std::size_t MadeCount() const;

  // `image` fitted into max_w x max_h by averaging the pixels each new pixel covers.
  static engine::render::PixelImage Shrink(const engine::render::PixelImage& image, int max_w, int max_h);

 private:
  struct Job {
    std::string key;
    std::filesystem::path file;
    int max_w = 0, max_h = 0;
  };
  struct Done {
    std::string key;
    std::filesystem::path file;
    bool whole = false;
    std::optional<engine::render::PixelImage> image;
    std::string problem;     // why there is no image
    int width = 0, height = 0;  // the placeholder's size
  };
  struct Entry {
    Picture picture;
    std::filesystem::path file;
    bool whole = false;
    std::uint64_t used = 0;
  };

  void Work();
  void Trim();
  static std::string KeyOf(const std::filesystem::path& file, int max_w, int max_h);

  std::map<std::string, Entry> cache_;
  std::set<std::string> asked_;  // queued or being made
  std::uint64_t tick_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<Job> queue_;
  std::vector<Done> done_;
  std::size_t made_ = 0;
  std::thread worker_;  // last: starts once everything it uses is there
};
