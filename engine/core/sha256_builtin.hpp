#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// SHA-256 (FIPS 180-4) in plain C++, for builds without a crypto library.
class Sha256Builtin {
 public:
  Sha256Builtin() { reset(); }
  void reset();
  void update(const void* data, std::size_t size);
  // The 32 digest bytes; the hash starts over afterwards.
  std::array<unsigned char, 32> finish();

 private:
  void compress(const unsigned char* block);

  std::array<std::uint32_t, 8> state_{};
  std::array<unsigned char, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes fed so far
};

}  // namespace engine
