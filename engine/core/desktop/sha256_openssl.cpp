/*
 * Computes SHA-256 through OpenSSL's EVP interface, with one context per object that is
 * initialised on construction and again after each digest, so an object can hash several messages
 * in turn.
 */
#include <openssl/evp.h>

#include "engine/core/sha256.hpp"

namespace engine {

struct Sha256::Impl {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~Impl() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : impl_(std::make_unique<Impl>()) { reset(); }
Sha256::~Sha256() = default;

void Sha256::reset() { EVP_DigestInit_ex(impl_->ctx, EVP_sha256(), nullptr); }

void Sha256::update(const void* data, std::size_t size) {
  if (size) EVP_DigestUpdate(impl_->ctx, data, size);
}

// `digest` must have room for 32 bytes.
void Sha256::finish(unsigned char* digest) {
  unsigned int n = 0;
  EVP_DigestFinal_ex(impl_->ctx, digest, &n);
  reset();
}

}  // namespace engine
