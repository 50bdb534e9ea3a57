/*
 * Maps each output path to a signature of its sources, so that a caller can skip outputs that have
 * not changed. The constructor loads the map, queries and records mark the paths this run has
 * used, and pruning deletes what stayed unmarked. Pruning must therefore wait until the run has
 * dealt with all its outputs, and saving comes last to keep the result. One mutex guards the maps
 * and marks.
 */
#include "tools/pack/build_state.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace tobarin::pack {

std::string digest(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  // Unsigned bytes matter: a negative char would be sign-extended and change the upper bits of the
  // hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static const char hex[] = "0123456789abcdef";
  std::string out(16, '0');
  // Filling from the right keeps leading zeros, so the digest is always 16 digits.
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = hex[h & 0xF];
  return out;
}

std::string normalised_path(const std::filesystem::path& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  if (ec) return path.lexically_normal().string();
  const auto resolved = std::filesystem::weakly_canonical(absolute, ec);
  return (ec ? absolute.lexically_normal() : resolved).string();
}

std::string file_digest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "missing";
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return digest(bytes);
}

BuildState::BuildState(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  if (!in) return;
  try {
    auto j = nlohmann::json::parse(in);
    // Keys are kept relative to the state file's folder (older files hold absolute ones).
    const std::filesystem::path base = file_.parent_path();
    // Joining an absolute key to `base` discards `base`, so both forms of key load correctly.
    for (auto it = j.begin(); it != j.end(); ++it)
      signatures_[normalised_path(base / it.key())] = it.value().get<std::string>();
  } catch (const std::exception&) {
    signatures_.clear();  // a damaged state file only costs a full rebuild
  }
}

bool BuildState::up_to_date(const std::filesystem::path& output, const std::string& signature) const {
  std::error_code ec;
  if (!std::filesystem::exists(output, ec)) return false;
  const std::string key = normalised_path(output);
  std::lock_guard lock(mutex_);
  // Marked even when the signature differs, so an existing output whose rebuild fails is not
  // pruned.
  touched_.insert(key);
  auto it = signatures_.find(key);
  return it != signatures_.end() && it->second == signature;
}

void BuildState::record(const std::filesystem::path& output, const std::string& signature) {
  const std::string key = normalised_path(output);
  std::lock_guard lock(mutex_);
  signatures_[key] = signature;
  touched_.insert(key);
  ++built_;
}

int BuildState::prune() {
  std::lock_guard lock(mutex_);
  int removed = 0;
  for (auto it = signatures_.begin(); it != signatures_.end();) {
    if (touched_.count(it->first)) {
      ++it;
      continue;
    }
    std::error_code ec;
    // Errors are ignored: the entry is dropped and counted even if its file was already gone.
    std::filesystem::remove(it->first, ec);
    it = signatures_.erase(it);
    ++removed;
  }
  return removed;
}

void BuildState::save() const {
  std::lock_guard lock(mutex_);
  std::filesystem::create_directories(file_.parent_path());
  // Relative to the state file: a build folder moved or copied whole stays up to date.
  const std::filesystem::path base = normalised_path(file_.parent_path());
  nlohmann::json j = nlohmann::json::object();
  // With the state file in /b, the output /b/out/a.png is stored as "out/a.png".
  for (const auto& [k, v] : signatures_) j[std::filesystem::path(k).lexically_relative(base).generic_string()] = v;
  const auto tmp = file_.string() + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp, std::ios::trunc);
    out << j.dump(1) << "\n";
  }
  std::filesystem::rename(tmp, file_);
}

}  // namespace tobarin::pack
