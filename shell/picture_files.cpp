/*
 * Picks the PNG pictures out of a folder and puts them newest first, and clears unfinished saves
 * from the gallery folder. ListPictures gathers the names of the regular files,
 * NewestPicturesFirst filters and orders them as plain strings, and split_number supplies the
 * number that ranks pictures of the same second. The order rests on names alone, not on file
 * times.
 */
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
  // For "2027-01-02_10-11-12 (2)" open is 19 and digits is "2"; the size test asks for at least
  // one character between the brackets.
  const auto open = stem.rfind(" (");
  if (open == std::string::npos || stem.size() < open + 4 || stem.back() != ')') return {stem, 1};
  const std::string digits = stem.substr(open + 2, stem.size() - open - 3);
  const auto is_digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
  // Six digits at most, so std::stoi cannot overflow.
  if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), is_digit)) return {stem, 1};
  return {stem.substr(0, open), std::stoi(digits)};
}

}  // namespace

fs::path GalleryPictureFolder() { return fs::path(engine::device::storage_root()) / "DCIM/Camera/토바린 한글 스마트 앱"; }

void RemoveStaleGalleryParts() {
  const fs::path folder = GalleryPictureFolder();
  if (const int removed = engine::device::remove_stale_parts(folder); removed > 0)
    engine::log::info("gallery: removed " + std::to_string(removed) + " unfinished save(s) from " + folder.string());
}

std::vector<std::string> NewestPicturesFirst(const std::vector<std::string>& names) {
  struct Entry {
    std::string base;
    int number;
    std::string name;
  };
  std::vector<Entry> found;
  for (const std::string& name : names) {
    const fs::path p(name);
    if (p.extension() != ".png" || name.starts_with(".") || p.has_parent_path()) continue;
    auto [base, number] = split_number(p.stem().string());
    found.push_back({std::move(base), number, name});
  }
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    // The > sorts downwards: number 2 comes before the unnumbered picture, which counts as 1. The
    // name settles ties such as "a" and "a (1)".
    return std::tie(a.base, a.number, a.name) > std::tie(b.base, b.number, b.name);
  });
  std::vector<std::string> out;
  out.reserve(found.size());
  for (auto& e : found) out.push_back(std::move(e.name));
  return out;
}

std::vector<fs::path> ListPictures(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Its own error code, so one unreadable entry does not end the loop, which tests ec.
    std::error_code type_ec;
    if (it->is_regular_file(type_ec)) names.push_back(it->path().filename().string());
  }
  std::vector<fs::path> out;
  for (const std::string& name : NewestPicturesFirst(names)) out.push_back(folder / name);
  return out;
}
