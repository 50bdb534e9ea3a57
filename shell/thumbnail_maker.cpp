/*
 * Makes gallery pictures on one worker thread and hands them over as textures. Get answers from
 * cache_ or puts a job in queue_; Work takes the front job, reads, decodes and shrinks it without
 * the lock, and leaves the result in done_. Collect has to be called for results to appear: it
 * turns them into textures, caches them and trims. mutex_ guards queue_, done_, made_ and
 * stopping_, while cache_, asked_ and tick_ belong to the main thread and must not be touched by
 * Work.
 */
#include "shell/thumbnail_maker.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"
#include "shell/placeholder_picture.hpp"

namespace fs = std::filesystem;
using engine::render::PixelImage;

namespace {

// Small pictures kept, and whole ones (a full-screen view or two).
constexpr std::size_t kSmallKept = 120;
constexpr std::size_t kWholeKept = 2;
// The placeholder's size when a whole picture was asked for.
constexpr int kPlaceholderWholeWidth = 960;
constexpr int kPlaceholderWholeHeight = 540;

// Gallery pictures are screen captures. A file far larger, or a header claiming far more
// pixels, is not one of ours and is refused before it is read or decoded.
constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;
// 16 << 20 is 16777216 pixels; a 1920 x 1080 capture has 2073600.
constexpr long long kMaxPicturePixels = 16ll << 20;

// The picture, or why there is none.
std::optional<PixelImage> read_picture(const fs::path& file, std::string& problem) {
  const auto read = engine::read_binary_file(file, kMaxPictureFileBytes);
  if (!read.ok()) {
    problem = read.error;
    return std::nullopt;
  }
  auto image = PixelImage::decode(read.bytes, kMaxPicturePixels);
  if (!image) problem = "not a picture, or more than " + std::to_string(kMaxPicturePixels) + " pixels";
  return image;
}

}  // namespace

ThumbnailMaker::ThumbnailMaker() : worker_([this] { Work(); }) {}

ThumbnailMaker::~ThumbnailMaker() {
  {
    // Set under the lock: otherwise the worker could test stopping_, miss the notify and then
    // sleep for good, and join would never return.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

ThumbnailMaker& ThumbnailMaker::Shared() {
  static ThumbnailMaker maker;
  return maker;
}

// Size and time are part of the key, so a file rewritten under the same name is made anew instead
// of served from the cache. A missing file gives "0|0" at the end.
std::string ThumbnailMaker::KeyOf(const fs::path& file, int max_w, int max_h) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  // In nanoseconds: the file clock's own count may be wider than any to_string takes.
  const auto time =
      std::chrono::duration_cast<std::chrono::nanoseconds>(fs::last_write_time(file, ec).time_since_epoch()).count();
  return file.string() + "|" + std::to_string(max_w) + "x" + std::to_string(max_h) + "|" +
         std::to_string(ec ? 0 : size) + "|" + std::to_string(ec ? 0 : time);
}

ThumbnailMaker::Picture ThumbnailMaker::Get(const fs::path& file, int max_w, int max_h) {
  const std::string key = KeyOf(file, max_w, max_h);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.used = ++tick_;
    return it->second.picture;
  }
  // asked_ keeps a key until Collect, so repeated calls for one picture queue it once.
  if (asked_.insert(key).second) {
    std::lock_guard lock(mutex_);
    queue_.push_front({key, file, max_w, max_h});
  } else {
    // Asked before: move it to the front.
    std::lock_guard lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
    // Not found means the worker has already taken the job, so there is nothing to move.
    if (it != queue_.end() && it != queue_.begin()) {
      Job job = std::move(*it);
      queue_.erase(it);
      queue_.push_front(std::move(job));
    }
  }
  wake_.notify_one();
  return {};
}

bool ThumbnailMaker::Collect() {
  std::vector<Done> arrived;
  {
    std::lock_guard lock(mutex_);
    arrived.swap(done_);
  }
  for (auto& d : arrived) {
    asked_.erase(d.key);
    Entry entry;
    entry.file = d.file;
    entry.whole = d.whole;
    entry.used = ++tick_;
    // A failure is cached too, so a bad file is not read again at every Get.
    entry.picture.failed = !d.image;
    if (!d.image) engine::log::warning("picture " + d.file.string() + " cannot be shown: " + d.problem);
    entry.picture.texture = engine::render::Texture::from_image(d.image ? *d.image : PlaceholderPicture(d.width, d.height));
    cache_[d.key] = std::move(entry);
  }
  if (!arrived.empty()) Trim();
  return !arrived.empty();
}

void ThumbnailMaker::CancelQueued() {
  std::lock_guard lock(mutex_);
  // Without this, a later Get would take the picture as still queued and never queue it again.
  for (const Job& j : queue_) asked_.erase(j.key);
  queue_.clear();
}

void ThumbnailMaker::Forget(const fs::path& file) {
  const std::string prefix = file.string() + "|";
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->first.starts_with(prefix)) it = cache_.erase(it);
    else ++it;
  }
}

std::size_t ThumbnailMaker::MadeCount() const {
  std::lock_guard lock(mutex_);
  return made_;
}

// The least recently used pictures go beyond what is kept of each kind.
void ThumbnailMaker::Trim() {
  for (const bool whole : {false, true}) {
    const std::size_t keep = whole ? kWholeKept : kSmallKept;
    std::vector<std::pair<std::uint64_t, std::string>> kind;
    for (const auto& [key, e] : cache_)
      if (e.whole == whole) kind.emplace_back(e.used, key);
    if (kind.size() <= keep) continue;
    std::sort(kind.begin(), kind.end());
    // With 123 small pictures and 120 kept, i runs from 0 to 2, the three oldest uses. A texture
    // someone still holds lives on through its shared_ptr.
    for (std::size_t i = 0; i + keep < kind.size(); ++i) cache_.erase(kind[i].second);
  }
}

void ThumbnailMaker::Work() {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping comes before the queue: jobs not begun are dropped, so shutdown waits for one
      // picture at most.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    Done done;
    done.key = job.key;
    done.file = job.file;
    done.whole = job.max_w <= 0;
    done.image = read_picture(job.file, done.problem);
    done.width = job.max_w > 0 ? job.max_w : kPlaceholderWholeWidth;
    done.height = job.max_h > 0 ? job.max_h : kPlaceholderWholeHeight;
    if (done.image && !done.whole) done.image = Shrink(*done.image, job.max_w, job.max_h);
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(done));
    ++made_;
  }
}

PixelImage ThumbnailMaker::Shrink(const PixelImage& image, int max_w, int max_h) {
  const int sw = image.width(), sh = image.height();
  if (image.empty() || max_w <= 0 || max_h <= 0 || (sw <= max_w && sh <= max_h)) return image;
  // The smaller ratio fits both sides: 1920 x 1080 into 320 x 240 gives 1/6, so 320 x 180.
  const double scale = std::min(static_cast<double>(max_w) / sw, static_cast<double>(max_h) / sh);
  const int w = std::max(1, static_cast<int>(std::lround(sw * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(sh * scale)));
  PixelImage out(w, h);
  const auto& src = image.data();
  auto& dst = out.data();
  for (int y = 0; y < h; ++y) {
    // Source rows y0 up to but not including y1: 5 rows into 2 give 0-1 and 2-4, with no gap or
    // overlap. The max keeps a box from being empty, so n is never 0.
    const int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int yy = y0; yy < y1; ++yy) {
        const std::uint8_t* p = src.data() + (static_cast<std::size_t>(yy) * sw + x0) * 4;
        for (int xx = x0; xx < x1; ++xx, p += 4)
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
      }
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      std::uint8_t* q = dst.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 pixels gives 3, not 2.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}
