#include "engine/core/resources.hpp"

#include <algorithm>

#include "engine/core/file_read.hpp"

namespace engine {

bool is_safe_relative_path(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (unsigned char ch : path)
    if (ch < 0x20 || ch == 0x7f || ch == '\\') return false;
  std::size_t start = 0;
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

void Resources::add_provider(std::shared_ptr<FileProvider> provider) { providers_.push_back(std::move(provider)); }

void Resources::remove_provider(const FileProvider* provider) {
  std::erase_if(providers_, [provider](const auto& p) { return p.get() == provider; });
  cache_.clear();
}

std::optional<std::vector<unsigned char>> Resources::read_bytes(const std::string& path) const {
  for (auto it = providers_.rbegin(); it != providers_.rend(); ++it)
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
  for (const auto& p : providers_)
    if (p->exists(path)) return true;
  return !root_.empty() && FolderProvider(root_).exists(path);
}

}  // namespace engine
