#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// SHA-256, fed piece by piece (OpenSSL's on the desktop, the built-in one in the browser).
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(const void* data, std::size_t size);
  void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
  // The digest as 64 lower-case hex digits; the hash starts over afterwards.
  std::string hex_digest();
  void reset();

  static std::string of(std::string_view bytes);
  // Digest of a whole file, or "" when it cannot be read.
  static std::string of_file(const std::filesystem::path& file);
  // Feeds the whole file; false when it cannot be read.
  bool update_from_file(const std::filesystem::path& file);

 private:
  // The 32 digest bytes; starts over (per platform).
  void finish(unsigned char* digest);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
