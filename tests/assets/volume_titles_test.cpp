// The parents' corner names each volume as its book on the shelf does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json read_json(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The first value of `key` anywhere in `doc`.
const json* find_key(const json& doc, const std::string& key) {
  // An object's own key comes before one deeper down; after that the search goes depth first in
  // document order. The result points into `doc`, or is null if the key is nowhere.
  if (doc.is_object() && doc.contains(key)) return &doc[key];
  if (doc.is_structured())
    for (const auto& v : doc)
      if (const json* found = find_key(v, key)) return found;
  return nullptr;
}

TEST(VolumeTitles, TheParentsCornerNamesEachVolumeAsItsShelfBook) {
  std::vector<std::string> shelf(12);
  const json art = read_json(fs::path(TOBARIN_SOURCE_DIR) / "assets/art/shell.json");
  for (const auto& sprite : art["sprites"]) {
    const std::string name = sprite["name"];
    if (name.rfind("Art/Shelf/book_", 0) != 0) continue;
    // The last two characters are the volume, so "book_07" gives 7 and fills index 6. The layer
    // that shows the bare number is skipped, which leaves the title.
    const int volume = std::stoi(name.substr(name.size() - 2));
    for (const auto& layer : sprite["layers"])
      if (layer.contains("text") && layer["text"] != std::to_string(volume)) shelf.at(volume - 1) = layer["text"];
  }
  // This scene is read from the build folder, so it must have been generated before the test runs.
  const json scene = read_json(fs::path(TOBARIN_BINARY_DIR) / "appdata/Scenes/vemo_b_kor_Parents.json");
  const json* titles = find_key(scene, "volumeTitles");
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(titles->get<std::vector<std::string>>(), shelf);
}

}  // namespace
