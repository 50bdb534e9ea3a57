// The colouring game's regions: each region of a picture's drawing is a region the child can
// colour, and its image (and its part of the finished picture) sits where the drawing has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kGame = fs::path(TOBARIN_SOURCE_DIR) / "assets/games/game_04";
const std::string kPrefix = "Game/vemo_b_kor_game_04/";

// json::parse throws on an absent or malformed file, so the test fails here instead of running on
// empty data.
json read_json(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every object of the scene by the ids of its components.
void index_components(const json& object, std::map<int, const json*>& out) {
  // The map holds pointers into the parsed scene, so that document must outlive it and stay
  // unchanged. An object with several components is entered once under each of their ids.
  if (!object.is_object()) return;
  if (object.contains("components"))
    for (const auto& c : object["components"]) out[c["id"].get<int>()] = &object;
  if (object.contains("children"))
    for (const auto& child : object["children"]) index_components(child, out);
}

const json* component(const json& object, const std::string& type) {
  if (object.contains("components"))
    for (const auto& c : object["components"])
      if (c["type"] == type) return &c;
  return nullptr;
}

struct Drawing {
  double width = 0;
  std::set<std::string> regions;
};

// Reads the SVG as text with regular expressions, not as XML. The width is the third number of a
// viewBox that starts at "0 0"; without such a viewBox it stays 0. A region counts if its tag has
// class="region" and an id.
Drawing read_drawing(const fs::path& file) {
  const std::string text = read_text(file);
  Drawing d;
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"re(viewBox="0 0 ([0-9.]+) [0-9.]+")re"))) d.width = std::stod(m[1]);
  const std::regex region(R"re(<\w+\b[^>]*\bclass="region"[^>]*>)re"), id(R"re(\bid="([\w-]+)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), region); it != std::sregex_iterator(); ++it) {
    // The tag needs a named string, because m refers into the text it matched and m[1] would
    // dangle after a temporary.
    const std::string tag = it->str();
    if (std::regex_search(tag, m, id)) d.regions.insert(m[1]);
  }
  return d;
}

TEST(ColouringRegions, EveryRegionOfEachDrawingIsColourableWhereTheDrawingHasIt) {
  std::map<std::string, const json*> sprites;
  const json art = read_json(kGame / "art.json");
  // The key gets ".png" added, since the scene's Image fields name a sprite that way.
  for (const auto& s : art["sprites"]) sprites[s["name"].get<std::string>() + ".png"] = &s;
  const json scene = read_json(kGame / "vemo_b_kor_game_04.json");
  std::map<int, const json*> by_component;
  index_components(scene["objects"][0], by_component);

  int items = 0;
  for (const auto& [id, object] : by_component) {
    const json* item = component(*object, "vemo_b_kor_game_04_Item");
    // by_component lists an object under each of its components, so just the entry under the
    // Item's own id is taken; otherwise one picture would be counted several times.
    if (!item || item->at("id") != id) continue;
    ++items;
    const std::string name = object->at("name");
    SCOPED_TRACE(name);
    // The width also serves as the height in cy below, so the picture is taken to be square.
    const double size = object->at("rect")["size"][0];
    std::set<std::string> colourable;
    std::string svg;
    for (const auto& ref : item->at("fields")["m_Regions"]) {
      const json& region = *by_component.at(ref["ref"].get<int>());
      SCOPED_TRACE(region["name"].get<std::string>());
      const json& image = *component(region, "Image");
      const json& sprite = *sprites.at(image["fields"]["sprite"].get<std::string>());
      const json& layer = sprite["layers"][0];
      svg = layer["svg"];
      colourable.insert(layer["region"].get<std::string>());
      EXPECT_EQ(region["name"], "Region_" + layer["region"].get<std::string>());
      // Scene units per drawing unit: a drawing 1000 wide shown at size 500 gives 0.5.
      const double scale = size / read_drawing(fs::path(TOBARIN_SOURCE_DIR) / "assets/art" / svg).width;
      const json& view = layer["view"];
      // The view is left, top, width and height with y downwards, while the scene measures from
      // the picture's centre with y upwards. At size 500 and scale 0.5, a view of [100, 200, 300,
      // 400] has its middle at (250, 400), which gives cx = 125 - 250 = -125 and cy = 250 - 200 =
      // 50.
      const double cx = (view[0].get<double>() + view[2].get<double>() / 2) * scale - size / 2;
      const double cy = size / 2 - (view[1].get<double>() + view[3].get<double>() / 2) * scale;
      EXPECT_NEAR(region["rect"]["position"][0].get<double>(), cx, 0.5);
      EXPECT_NEAR(region["rect"]["position"][1].get<double>(), cy, 0.5);
      EXPECT_NEAR(region["rect"]["size"][0].get<double>(), view[2].get<double>() * scale, 0.5);
      EXPECT_NEAR(region["rect"]["size"][1].get<double>(), view[3].get<double>() * scale, 0.5);
      // Its part of the finished picture: the same sprite, at the same place (100 px a unit).
      const json& finished = *by_component.at(component(region, "vemo_b_kor_game_04_Region")->at("fields")["m_Finished"]["ref"].get<int>());
      EXPECT_EQ(component(finished, "SpriteRenderer")->at("fields")["sprite"], image["fields"]["sprite"]);
      // The tolerance is the same half pixel as above: 0.5 / 100 = 0.005 units.
      EXPECT_NEAR(finished["transform"]["position"][0].get<double>(), cx / 100, 0.005);
      EXPECT_NEAR(finished["transform"]["position"][1].get<double>(), cy / 100, 0.005);
    }
    // Comparing whole sets catches a drawn region without a scene object as well as the reverse.
    // svg is left from the last region, so an item's regions are expected to share one drawing.
    EXPECT_EQ(colourable, read_drawing(fs::path(TOBARIN_SOURCE_DIR) / "assets/art" / svg).regions);
  }
  // Without this count a scene in which no item matched would pass with nothing checked.
  EXPECT_EQ(items, 4);
}

}  // namespace
