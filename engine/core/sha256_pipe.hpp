#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/sha256.hpp"

namespace engine {

// SHA-256 of a stream, hashed on a thread of its own: update() copies the piece and returns,
// so hashing runs beside the work that produces the bytes instead of inside it. The thread
// starts with the first piece. Used from one thread; the others wait for what is queued.
class Sha256Pipe {
 public:
  Sha256Pipe() = default;
  ~Sha256Pipe();
  Sha256Pipe(const Sha256Pipe&) = delete;
  Sha256Pipe& operator=(const Sha256Pipe&) = delete;

  // Waits while more than this many bytes are queued.
  static constexpr std::size_t kMaxQueuedBytes = 8u << 20;

  void update(const void* data, std::size_t size);
  // The pieces queued so far are hashed first; false when the file cannot be read.
  bool update_from_file(const std::filesystem::path& file);
  // Waits for the queued pieces; the hash starts over afterwards.
  std::string hex_digest();
  void reset();

 private:
  void run();
  void wait_idle(std::unique_lock<std::mutex>& lock);

  Sha256 hash_;  // the pipe's thread only, while it runs
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<char>> queued_;
  std::vector<std::vector<char>> spare_;  // buffers handed back for reuse
  std::size_t queued_bytes_ = 0;
  bool hashing_ = false;  // a piece is being hashed
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
