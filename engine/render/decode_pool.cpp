/*
 * Decodes pictures on a few worker threads, yet lets a caller who needs one at once decode it
 * itself. decode_in_background queues a job shared by the pool and the caller; the worker and
 * take() both go through run(), where the job's state lets just one of them do the work. The
 * pool's mutex guards the queue and the stop flag, while a job's own mutex guards its state and
 * result.
 */
#include "engine/render/decode_pool.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <thread>

#include "engine/core/this_thread.hpp"
#include "engine/render/image_decode.hpp"

namespace engine::render::detail {

bool all_opaque(const ArgbPixels& pixels) {
  // One pixel with less than full alpha clears a bit for good. Without pixels the mask stays
  // whole, so an empty picture counts as opaque.
  std::uint32_t alpha = 0xff000000u;
  for (std::uint32_t p : pixels) alpha &= p;
  return alpha == 0xff000000u;
}

bool one_colour(const ArgbPixels& pixels) {
  return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [first = pixels[0]](std::uint32_t p) { return p == first; });
}

bool DecodeJob::run() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::queued) return false;
    state_ = State::running;
  }
  ArgbPixels pixels;
  int w = 0, h = 0;
  // Decoded without the lock, so done() need not wait for it; the running state already keeps
  // others out.
  const bool ok = decode_argb(*bytes_, pixels, w, h);
  const bool opaque = ok && all_opaque(pixels);
  {
    std::lock_guard lock(mutex_);
    pixels_ = std::move(pixels);
    ok_ = ok;
    opaque_ = opaque;
    state_ = State::done;
  }
  finished_.notify_all();
  return true;
}

bool DecodeJob::take(ArgbPixels& pixels, bool& opaque) {
  run();
  std::unique_lock lock(mutex_);
  // If run() did the work above, this passes at once; it waits only while another thread is
  // decoding.
  finished_.wait(lock, [this] { return state_ == State::done; });
  pixels = std::move(pixels_);
  opaque = opaque_;
  return ok_;
}

bool DecodeJob::done() const {
  std::lock_guard lock(mutex_);
  return state_ == State::done;
}

class DecodePool {
 public:
  DecodePool() {
    // Leaves a core free where it can: 1 or 2 cores give one worker, 3 give two, 4 or more give
    // three.
    const unsigned workers = std::clamp(usable_cores() - 1, 1u, 3u);
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }
  ~DecodePool() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex, so a worker about to sleep cannot miss it. A job already being
      // decoded is finished before join() returns.
      stopping_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void submit(std::shared_ptr<DecodeJob> job) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void work() {
    // Decoding ahead must not slow the frames: the main thread wins a contended core.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    name_this_thread("picture-decode");
    for (;;) {
      std::shared_ptr<DecodeJob> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      if (job.use_count() == 1) continue;  // its picture is gone (a scene was left)
      job->run();                           // a no-op when the main thread took it first
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<DecodeJob>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

std::shared_ptr<DecodeJob> decode_in_background(std::shared_ptr<const std::vector<unsigned char>> bytes) {
  static DecodePool pool;
  auto job = std::make_shared<DecodeJob>(std::move(bytes));
  pool.submit(job);
  return job;
}

}  // namespace engine::render::detail
