/*
 * Parses a checksum list line by line into a map from file name to digest, and looks up listed
 * files in it. One malformed line rejects the whole text, while empty text gives an empty map.
 */
#include "content/package_manifest.hpp"

#include <algorithm>
#include <cctype>

namespace content {

std::optional<PackageManifest> parse_manifest(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  PackageManifest manifest;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes all the remaining text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // 67 is 64 digits, two separator characters and a name of at least one.
    if (line.size() < 67 || (line.substr(64, 2) != "  " && line.substr(64, 2) != " *")) return std::nullopt;
    std::string digest(line.substr(0, 64));
    if (!std::all_of(digest.begin(), digest.end(), [](unsigned char c) { return std::isxdigit(c); }))
      return std::nullopt;
    std::transform(digest.begin(), digest.end(), digest.begin(), [](unsigned char c) { return std::tolower(c); });
    // If a name occurs twice, the later line wins.
    manifest[std::string(line.substr(66))] = digest;
  }
  return manifest;
}

std::optional<std::string> first_unnamed(const PackageManifest& manifest, const std::vector<std::string>& files) {
  for (const auto& f : files)
    if (!manifest.count(f)) return f;
  return std::nullopt;
}

}  // namespace content
