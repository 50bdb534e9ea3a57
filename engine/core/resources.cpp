/*
 * Finds files by relative path and keeps what was made from them. A read asks the providers from
 * newest to oldest and falls back to the root folder. Workers can call prepare, which leaves its
 * product in prepared_; the next load of that type and path moves it into cache_ through
 * take_prepared. mutex_ covers the providers, preparers and prepared products but not cache_ or
 * root_, so loads and root changes belong on one thread.
 */
#include "engine/core/resources.hpp"

#include <algorithm>

#include "engine/core/file_read.hpp"

namespace engine {

bool is_safe_relative_path(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (unsigned char ch : path)
    if (ch < 0x20 || ch == 0x7f || ch == '\\') return false;
  std::size_t start = 0;
  // Checks each segment between slashes, so "a/../b" is refused while "a..b/c" passes. The <= lets
  // a trailing slash end in one empty segment, and substr accepts a start equal to the size.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return path.find(':') == std::string_view::npos || path.find(":/") == std::string_view::npos;
}

std::optional<std::vector<unsigned char>> FolderProvider::read(const std::string& path) const {
  if (!is_safe_relative_path(path)) return std::nullopt;
  auto read = read_binary_file(root_ / path);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

bool FolderProvider::exists(const std::string& path) const {
  if (!is_safe_relative_path(path)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / path, ec);
}

void Resources::set_root(std::filesystem::path root) {
  root_ = std::move(root);
  cache_.clear();
}

void Resources::add_provider(std::shared_ptr<FileProvider> provider) {
  std::lock_guard lock(mutex_);
  providers_.push_back(std::move(provider));
}

void Resources::remove_provider(const FileProvider* provider) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(providers_, [provider](const auto& p) { return p.get() == provider; });
  }
  cache_.clear();
}

std::optional<std::vector<unsigned char>> Resources::read_bytes(const std::string& path) const {
  std::vector<std::shared_ptr<FileProvider>> providers;
  {
    std::lock_guard lock(mutex_);
    // Works on a copy of the list so that slow file reads don't hold the mutex; the shared
    // pointers keep a provider alive even if it is removed meanwhile.
    providers = providers_;
  }
  for (auto it = providers.rbegin(); it != providers.rend(); ++it)
    if (auto bytes = (*it)->read(path)) return bytes;
  if (root_.empty()) return std::nullopt;
  return FolderProvider(root_).read(path);
}

std::optional<std::string> Resources::read_text(const std::string& path) const {
  auto bytes = read_bytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool Resources::exists(const std::string& path) const {
  std::vector<std::shared_ptr<FileProvider>> providers;
  {
    std::lock_guard lock(mutex_);
    providers = providers_;
  }
  for (const auto& p : providers)
    if (p->exists(path)) return true;
  return !root_.empty() && FolderProvider(root_).exists(path);
}

namespace {
// The extension of the path's last segment ("" when it has none).
std::string_view extension_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "v1.2/hit" has no extension, "v1/hit.ogg" has
  // ".ogg".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot);
}
}  // namespace

const Resources::PreparerEntry* Resources::preparer_for(const std::string& path) const {
  auto it = preparers_.find(std::string(extension_of(path)));
  return it == preparers_.end() ? nullptr : &it->second;
}

bool Resources::can_prepare(const std::string& path) const {
  // A cheap filter for arbitrary document text: a slash and no space make it a possible path.
  // Whether a file exists is left to prepare, so true here is no promise.
  if (path.find('/') == std::string::npos || path.find(' ') != std::string::npos) return false;
  std::lock_guard lock(mutex_);
  if (preparers_.empty()) return false;
  return extension_of(path).empty() || preparer_for(path) != nullptr;
}

bool Resources::prepare(const std::string& path) {
  if (!is_safe_relative_path(path)) return false;
  // Entries are copied out under the lock, because exists and read_bytes lock the same
  // non-recursive mutex and the preparer should run without it.
  std::vector<std::pair<std::string, PreparerEntry>> candidates;  // (file, preparer)
  {
    std::lock_guard lock(mutex_);
    if (!extension_of(path).empty()) {
      if (const PreparerEntry* e = preparer_for(path)) candidates.emplace_back(path, *e);
    } else {
      for (const auto& [ext, e] : preparers_) candidates.emplace_back(path + ext, e);
    }
  }
  for (const auto& [found, entry] : candidates) {
    // The first candidate that exists decides: if its read or preparer fails, later extensions
    // aren't tried.
    if (!exists(found)) continue;
    auto bytes = read_bytes(found);
    if (!bytes) return false;
    auto product = entry.prepare(path, found, *bytes);
    if (!product) return false;
    std::lock_guard lock(mutex_);
    // Stored under the path as asked for, not the file found, so a load of "snd/hit" gets what was
    // made from "snd/hit.ogg".
    prepared_[{entry.type, path}] = std::move(product);
    return true;
  }
  return false;
}

std::shared_ptr<void> Resources::take_prepared(std::type_index type, const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = prepared_.find({type, path});
  if (it == prepared_.end()) return nullptr;
  // Moved out and erased, so one load takes the product; after that cache_ holds it.
  auto product = std::move(it->second);
  prepared_.erase(it);
  return product;
}

void Resources::clear_cache() {
  cache_.clear();
  std::lock_guard lock(mutex_);
  prepared_.clear();
}

}  // namespace engine
