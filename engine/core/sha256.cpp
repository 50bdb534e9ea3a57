/*
 * Renders the raw digest as hex and feeds whole files through the same incremental hash; the
 * static helpers use a fresh hash per call.
 */
#include "engine/core/sha256.hpp"

#include <fstream>
#include <vector>

namespace engine {

std::string Sha256::hex_digest() {
  unsigned char digest[32];
  finish(digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (unsigned char b : digest) {
    out.push_back(hex[b >> 4]);
    out.push_back(hex[b & 15]);
  }
  return out;
}

bool Sha256::update_from_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<char> buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    update(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  // A read error also ends the loop, so only reaching the end of the file counts as success; bytes
  // read before the error stay in the hash.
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
