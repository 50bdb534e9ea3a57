#include "shell/picture_files.hpp"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/device/new_file.hpp"
#include "engine/device/services.hpp"

namespace fs = std::filesystem;

namespace {

// "stem (n)" -> ("stem", n); any other stem -> (stem, 1).
std::pair<std::string, int> split_number(const std::string& stem) {
  const auto open = stem.rfind(" (");
  if (open == std::string::npos || stem.size() < open + 4 || stem.back() != ')') return {stem, 1};
  const std::string digits = stem.substr(open + 2, stem.size() - open - 3);
  if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return {stem, 1};
  return {stem.substr(0, open), std::stoi(digits)};
}

}  // namespace

fs::path GalleryPictureFolder() { return fs::path(engine::device::storage_root()) / "DCIM/Camera/토바린 한글 스마트 앱"; }

void RemoveStaleGalleryParts() {
  const fs::path folder = GalleryPictureFolder();
  if (const int removed = engine::device::remove_stale_parts(folder); removed > 0)
    engine::log::info("gallery: removed " + std::to_string(removed) + " unfinished save(s) from " + folder.string());
}

std::vector<fs::path> ListPictures(const fs::path& folder) {
  struct Entry {
    std::string base;
    int number;
    fs::path path;
  };
  std::vector<Entry> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".png" || p.filename().string().starts_with(".")) continue;
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    auto [base, number] = split_number(p.stem().string());
    found.push_back({std::move(base), number, p});
  }
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.base, a.number) > std::tie(b.base, b.number);
  });
  std::vector<fs::path> out;
  out.reserve(found.size());
  for (auto& e : found) out.push_back(std::move(e.path));
  return out;
}
