#include "engine/render/decode_pool.hpp"

#include <algorithm>
#include <deque>
#include <thread>

#include "engine/render/image_decode.hpp"

namespace engine::render::detail {

bool all_opaque(const std::vector<std::uint32_t>& pixels) {
  std::uint32_t alpha = 0xff000000u;
  for (std::uint32_t p : pixels) alpha &= p;
  return alpha == 0xff000000u;
}

bool DecodeJob::run() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::queued) return false;
    state_ = State::running;
  }
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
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

bool DecodeJob::take(std::vector<std::uint32_t>& pixels, bool& opaque) {
  run();
  std::unique_lock lock(mutex_);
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
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned workers = std::min(3u, cores - 1);
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }
  ~DecodePool() {
    {
      std::lock_guard lock(mutex_);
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
    for (;;) {
      std::shared_ptr<DecodeJob> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      job->run();  // a no-op when the main thread took it first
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
