// Pictures a child reads as a character or an instruction are drawn, never emoji (an emoji
// stays only as a small decoration).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(TOBARIN_SOURCE_DIR) / "assets";

json read_json(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

bool draws_emoji(const json& node) {
  if (node.is_object() && node.contains("emoji")) return true;
  if (node.is_structured())
    for (const auto& child : node)
      if (draws_emoji(child)) return true;
  return false;
}

TEST(DrawnPictures, CharactersGesturesGuidesAndIconsDrawNoEmoji) {
  struct Rule {
    const char* manifests;  // under assets/, a regex over the relative path
    const char* items;      // a regex over the item's name
  };
  const Rule rules[] = {
      {R"(games/game_\d\d/art\.json)", R"(.*/guide_hand.*)"},
      {R"(games/game_09/art\.json)", R"(.*/(card_[0-3]|word_[0-3]))"},
      {R"(art/shell\.json)", R"(Art/Shelf/book_0[789])"},
      {R"(art/letters\.json)", R"(Art/Letters/menu_(hear|build|trace))"},
      {R"(art/permission\.json)", R"(Art/Permission/icon_.*)"},
  };
  for (const Rule& rule : rules) {
    const std::regex manifests(rule.manifests), items(rule.items);
    int matched = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
      const std::string rel = fs::relative(entry.path(), kAssets).generic_string();
      if (!entry.is_regular_file() || !std::regex_match(rel, manifests)) continue;
      const json m = read_json(entry.path());
      for (const char* kind : {"sprites", "clips"})
        for (const auto& item : m.value(kind, json::array())) {
          const std::string name = item.value("name", "");
          if (!std::regex_match(name, items)) continue;
          ++matched;
          EXPECT_FALSE(draws_emoji(item)) << rel << ": " << name;
        }
    }
    EXPECT_GT(matched, 0) << rule.manifests << " " << rule.items;
  }
}

// Hands and gestures say what to do or stand for the bear's greeting: no art manifest draws one
// as an emoji (the title pictures included, where other emoji may stay as decoration).
TEST(DrawnPictures, NoManifestDrawsAHandOrGestureAsEmoji) {
  const std::string gestures[] = {"\U0001F44B", "\U0001F64F", "\U0001F647", "\U0001F446", "\U0001F447", "\U0001F448",
                                  "\U0001F449", "\u270B",     "\U0001F91A", "\U0001F442", "\u270F"};
  int manifests = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || (name != "art.json" && entry.path().parent_path().filename() != "art")) continue;
    if (entry.path().extension() != ".json") continue;
    ++manifests;
    const std::string text = read_json(entry.path()).dump();
    for (const std::string& g : gestures)
      EXPECT_EQ(text.find(g), std::string::npos) << fs::relative(entry.path(), kAssets).generic_string() << " draws " << g;
  }
  EXPECT_GT(manifests, 12);
}

}  // namespace
