/*
 * Backs Sha256 with the built-in hash held inside Impl; finish() copies its 32 bytes out, so the
 * caller's buffer must have room for all of them.
 */
#include <algorithm>

#include "engine/core/sha256.hpp"
#include "engine/core/sha256_builtin.hpp"

namespace engine {

struct Sha256::Impl {
  Sha256Builtin hash;
};

Sha256::Sha256() : impl_(std::make_unique<Impl>()) {}
Sha256::~Sha256() = default;

void Sha256::reset() { impl_->hash.reset(); }

void Sha256::update(const void* data, std::size_t size) { impl_->hash.update(data, size); }

void Sha256::finish(unsigned char* digest) {
  const auto bytes = impl_->hash.finish();
  std::copy(bytes.begin(), bytes.end(), digest);
}

}  // namespace engine
