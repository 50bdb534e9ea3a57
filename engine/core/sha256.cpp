/*
 * Wraps an OpenSSL digest context that takes bytes from memory or from files and returns the
 * result as hex text. The context is initialised on construction and again after each digest, so
 * one object can hash several inputs in turn.
 */
#include "engine/core/sha256.hpp"

#include <openssl/evp.h>

#include <fstream>
#include <vector>

namespace engine {

struct Sha256::Impl {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~Impl() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : impl_(std::make_unique<Impl>()) { reset(); }
Sha256::~Sha256() = default;

void Sha256::reset() { EVP_DigestInit_ex(impl_->ctx, EVP_sha256(), nullptr); }

void Sha256::update(const void* data, std::size_t size) {
  // An empty view may carry a null pointer, so nothing is passed on for size 0.
  if (size) EVP_DigestUpdate(impl_->ctx, data, size);
}

std::string Sha256::hex_digest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(impl_->ctx, digest, &n);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (unsigned int i = 0; i < n; ++i) {
    // High half first: byte 0xa7 gives 'a', then '7'.
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  // A finalised context takes no more data until it is initialised again.
  reset();
  return out;
}

bool Sha256::update_from_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<char> buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last, short read sets the fail state but still delivers bytes, so gcount() is hashed
    // before the loop tests the stream.
    update(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end of the file is success; stopping for another reason is a read error, and the
  // bytes hashed before it stay in the hash.
  return in.eof();
}

std::string Sha256::of(std::string_view bytes) {
  Sha256 h;
  h.update(bytes);
  return h.hex_digest();
}

std::string Sha256::of_file(const std::filesystem::path& file) {
  Sha256 h;
  return h.update_from_file(file) ? h.hex_digest() : std::string();
}

}  // namespace engine
