#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// SHA-256 of a file while another thread writes it: a thread of its own reads what has been
// written so far (as told by written()) and hashes it, from the file's first byte. The writer
// never copies or hashes; the bytes it reports must have reached the file (not a buffer).
class Sha256Follower {
 public:
  Sha256Follower() = default;
  ~Sha256Follower();
  Sha256Follower(const Sha256Follower&) = delete;
  Sha256Follower& operator=(const Sha256Follower&) = delete;

  // Starts over on `file` (its bytes already there count).
  void follow(const std::filesystem::path& file);
  // The file now holds `size` bytes.
  void written(std::uint64_t size);
  // Waits until `size` bytes are hashed: the digest in lower-case hex, or "" when the file
  // could not be read that far. Ends the following.
  std::string digest(std::uint64_t size);
  // Ends the following without a digest.
  void stop();

 private:
  void run(std::filesystem::path file);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t written_ = 0;
  std::uint64_t hashed_ = 0;
  bool failed_ = false;
  bool stopping_ = false;
  std::string digest_;
  std::uint64_t digest_at_ = 0;  // the size digest() asked for
  bool asked_ = false;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace engine
