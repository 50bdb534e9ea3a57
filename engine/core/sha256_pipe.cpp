/*
 * Passes copied pieces through a bounded queue to a worker thread that feeds them to one hash in
 * order. Calls that touch the hash directly first go through wait_idle(), so the caller and the
 * worker do not use it at the same time. Buffers return through spare_ for later pieces.
 */
#include "engine/core/sha256_pipe.hpp"

#include <cstring>

namespace engine {

Sha256Pipe::~Sha256Pipe() {
  {
    std::lock_guard lock(mutex_);
    // Pieces still queued are dropped unhashed; only the one in progress is completed before the
    // join.
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Sha256Pipe::update(const void* data, std::size_t size) {
  if (!size) return;
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  // A piece larger than the whole limit is let in once the queue is empty; otherwise it would wait
  // forever.
  changed_.wait(lock, [&] { return queued_bytes_ + size <= kMaxQueuedBytes || queued_.empty(); });
  std::vector<char> piece;
  if (!spare_.empty()) {
    piece = std::move(spare_.back());
    spare_.pop_back();
  }
  piece.resize(size);
  std::memcpy(piece.data(), data, size);
  queued_bytes_ += size;
  queued_.push_back(std::move(piece));
  lock.unlock();
  changed_.notify_all();
}

void Sha256Pipe::wait_idle(std::unique_lock<std::mutex>& lock) {
  // An empty queue is not enough, as the last piece may still be in the worker's hands. The lock
  // is held on return, which keeps the worker from taking a new piece while the caller uses hash_.
  changed_.wait(lock, [&] { return queued_.empty() && !hashing_; });
}

bool Sha256Pipe::update_from_file(const std::filesystem::path& file) {
  std::unique_lock lock(mutex_);
  wait_idle(lock);
  return hash_.update_from_file(file);
}

std::string Sha256Pipe::hex_digest() {
  std::unique_lock lock(mutex_);
  wait_idle(lock);
  return hash_.hex_digest();
}

void Sha256Pipe::reset() {
  std::unique_lock lock(mutex_);
  wait_idle(lock);
  hash_.reset();
}

void Sha256Pipe::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
    if (stopping_) return;  // nobody asks for the digest any more
    std::vector<char> piece = std::move(queued_.front());
    queued_.pop_front();
    hashing_ = true;
    lock.unlock();
    hash_.update(piece.data(), piece.size());
    lock.lock();
    hashing_ = false;
    // Subtracted only after hashing, so the piece in progress counts towards the limit too.
    queued_bytes_ -= piece.size();
    spare_.push_back(std::move(piece));  // at most the queue's worth of buffers
    changed_.notify_all();
  }
}

}  // namespace engine
