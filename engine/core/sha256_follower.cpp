/*
 * Hashes a growing file on a background thread that is told how far it may read. follow() starts
 * the thread, written() raises the limit, and digest() names the final size, waits for done_ and
 * joins. Both sides share the counters and flags under mutex_ and signal each other through the
 * one condition variable.
 */
#include "engine/core/sha256_follower.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/sha256.hpp"

namespace engine {

Sha256Follower::~Sha256Follower() { stop(); }

void Sha256Follower::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Sha256Follower::follow(const std::filesystem::path& file) {
  // The old thread is joined first, so the fields below can be reset without the lock.
  stop();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  written_ = ec ? 0 : size;
  hashed_ = 0;
  failed_ = stopping_ = done_ = false;
  digest_.clear();
  digest_at_ = 0;
  asked_ = false;
  thread_ = std::thread([this, file] { run(file); });
}

void Sha256Follower::written(std::uint64_t size) {
  {
    std::lock_guard lock(mutex_);
    written_ = size;
  }
  changed_.notify_all();
}

std::string Sha256Follower::digest(std::uint64_t size) {
  std::unique_lock lock(mutex_);
  // Without a thread nobody would ever set done_, and the wait below would not end.
  if (!thread_.joinable()) return "";
  written_ = size;
  digest_at_ = size;
  asked_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return done_; });
  std::string result = failed_ ? std::string() : digest_;
  // stop() locks mutex_ itself, so the lock must be released before the call.
  lock.unlock();
  stop();
  return result;
}

void Sha256Follower::run(std::filesystem::path file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  Sha256 hash;
  std::vector<char> buffer(1 << 20);
  std::unique_lock lock(mutex_);
  if (!in) failed_ = true;
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || failed_ || hashed_ < written_ || (asked_ && hashed_ >= digest_at_); });
    if (stopping_) break;
    if (failed_ || (asked_ && hashed_ >= digest_at_)) {
      // The size must match exactly: if 100 bytes are already hashed and digest(80) is asked for,
      // the extra bytes cannot be taken back and the result is a failure.
      if (!failed_ && hashed_ == digest_at_) digest_ = hash.hex_digest();
      else failed_ = true;
      done_ = true;
      changed_.notify_all();
      break;
    }
    // Never reads past the reported size, even if the file already holds more.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), written_ - hashed_));
    // The file is read and hashed without the lock, so written() does not wait for the disk.
    lock.unlock();
    const std::size_t got = std::fread(buffer.data(), 1, want, in);
    if (got) hash.update(buffer.data(), got);
    if (got < want) std::clearerr(in);
    lock.lock();
    hashed_ += got;
    if (got == 0) {
      if (std::ferror(in) || asked_) {
        failed_ = true;  // unreadable, or shorter than said
      } else {
        changed_.wait_for(lock, std::chrono::milliseconds(1));  // not in the file yet
      }
    }
  }
  if (in) std::fclose(in);
}

}  // namespace engine
