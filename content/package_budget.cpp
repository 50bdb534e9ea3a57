/*
 * Estimates what a package would cost in memory before it is loaded. One pass over the entry names
 * checks each file entry against the package cap and adds up the decoded sizes of the pictures;
 * the first limit passed ends the pass and becomes the returned text.
 */
#include "content/package_budget.hpp"

#include <algorithm>
#include <cctype>

#include "engine/package/package.hpp"
#include "engine/render/picture_size.hpp"

namespace content {
namespace {

// The copy is lowered first, so "Cover.PNG" counts as a picture just as "cover.png" does.
bool is_picture_name(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".jpeg");
}

}  // namespace

std::string PackageOverBudget(const engine::package::Package& package) {
  using engine::package::Package;
  std::size_t pictures = 0;
  for (const std::string& name : package.entry_names()) {
    if (name.ends_with("/")) continue;
    const std::uint64_t size = package.size_of(name);
    if (size > Package::kMaxEntryBytes)
      return "entry \"" + name + "\" is " + std::to_string(size) + " bytes, more than " +
             std::to_string(Package::kMaxEntryBytes);
    if (!is_picture_name(name)) continue;
    // A header that cannot be read is the picture loader's to report.
    std::optional<engine::render::PictureSize> picture;
    try {
      picture = engine::render::picture_size_from_head(package.read_entry_head(name, engine::render::kPictureHeadBytes));
    } catch (const engine::package::PackageError&) {
    }
    if (!picture) continue;
    pictures += picture->bytes();
    // A total of exactly 536870912 bytes (512 << 20) still fits; one byte more is refused.
    if (pictures > kVolumePicturesBudget)
      return "its pictures decode to more than " + std::to_string(kVolumePicturesBudget >> 20) + " MB (reached at \"" +
             name + "\", " + std::to_string(picture->width) + "x" + std::to_string(picture->height) + ")";
  }
  return "";
}

}  // namespace content
