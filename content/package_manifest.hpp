#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The check list a package may have beside its info file: "AssetBundleInfo.sha256" in
// sha256sum's format (64 hex digits, two blanks or " *", the file name; one line a file).
namespace content {

inline constexpr const char* kManifestFileName = "AssetBundleInfo.sha256";

// File name → lower-case hex digest.
using PackageManifest = std::map<std::string, std::string>;

// The manifest, or nothing when a line is not in that format (empty lines are skipped).
std::optional<PackageManifest> parse_manifest(std::string_view text);

// The first listed file the manifest does not name, if any.
std::optional<std::string> first_unnamed(const PackageManifest& manifest, const std::vector<std::string>& files);

}  // namespace content
