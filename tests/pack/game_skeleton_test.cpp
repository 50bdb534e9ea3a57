/*
 * Gives scenegen::game_root a small game part written as JSON and checks the scene document it
 * returns. The first test follows references: fields hold ids, by_id turns an id back into the
 * object or component it names, and child picks objects by name, so the checks rest on names and
 * links more than on generated numbers. The second test passes a complete document through, then
 * spoils a fresh copy of the part in one way at a time and looks at the error text. Both use
 * part(), so an edit there changes what the tests must expect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tools/scenegen/game_skeleton.hpp"

namespace {

using json = nlohmann::json;

// A two-page part: a title page and a game page that points at the skeleton's camera.
json part() {
  // Backgrounds, band colours and the Over layer are lists with one entry per page, in page order.
  // The pages differ: page 0 has a picture and a band with a ground, page 1 has null for its
  // picture and a plain colour.
  return json::parse(R"({"game": {
    "camera_background": "#123456",
    "sounds": ["Game/r/Sound/BtnSnd.ogg"],
    "backgrounds": ["Game/r/bg_0.png", null],
    "band_colours": [{"sky": "#BDE0FE", "ground": "#B9FBC0", "line": 0.25}, "#CDEAC0"],
    "layers": {"Over": [null, {"children": [{"id": 9, "name": "Sparkle"}]}]},
    "pages": [
      {"id": 1, "name": "Page_0", "components": [{"type": "T", "id": 2}]},
      {"id": 3, "name": "Page_1", "active": false,
       "components": [{"type": "G", "id": 4, "fields": {"m_UICamera": {"ref": "UICamera"}}}],
       "children": [{"id": 5, "name": "Box"}]}],
    "end_popup": {"clip": "Game/r/end.clip.json", "retry": {"sprite": "Game/r/retry.png"}}}})");
}

const json* child(const json& o, const std::string& name) {
  // Looks only at direct children and gives null when none has the name. The result points into o,
  // so o has to outlive it.
  if (!o.contains("children")) return nullptr;
  for (const auto& c : o["children"])
    if (c["name"] == name) return &c;
  return nullptr;
}

// The component or object of `id` anywhere in the document.
const json* by_id(const json& j, int id) {
  if (j.is_object()) {
    // Only the key "id" matches, so an object like {"ref": 4} is passed over and its target is
    // found instead. The search goes depth first.
    if (j.value("id", -1) == id) return &j;
    for (const auto& [k, v] : j.items())
      if (const json* f = by_id(v, id)) return f;
  } else if (j.is_array()) {
    for (const auto& v : j)
      if (const json* f = by_id(v, id)) return f;
  }
  return nullptr;
}

TEST(GameSkeleton, APartGetsTheManagerLayersCameraAndEndPopup) {
  const json doc = scenegen::game_root(part(), "vemo_b_kor_game_07");
  ASSERT_EQ(doc["objects"].size(), 1u);
  const json& root = doc["objects"][0];
  EXPECT_EQ(root["name"], "vemo_b_kor_game_07");
  EXPECT_EQ(root["tag"], "ObjectManager");
  EXPECT_EQ(root["components"][0]["type"], "vemo_b_kor_game_07_ObjectManager");
  EXPECT_EQ(root["components"][1]["type"], "Audio_Controller");
  EXPECT_EQ(child(root, "AudioList")->at("components")[0]["fields"]["audioClip"][0], "Game/r/Sound/BtnSnd.ogg");
  const json& camera = child(root, "UICamera")->at("components")[0];
  EXPECT_EQ(camera["fields"]["background"], "#123456");

  const json& canvas = *child(root, "Canvas");
  std::vector<std::string> layers;
  for (const auto& l : canvas["children"]) layers.push_back(l["name"]);
  EXPECT_EQ(layers, (std::vector<std::string>{"BG", "Under", "Contents", "Gaf", "Over"}));
  const json& fields = root["components"][0]["fields"];
  // Each manager field must lead by id to its own layer, for example bg_Parent to the object named
  // BG.
  for (const auto& [field, layer] : std::vector<std::pair<std::string, std::string>>{
           {"bg_Parent", "BG"}, {"contentsUI_Under_Parent", "Under"}, {"contentsUI_Parent", "Contents"},
           {"gaf_Parent", "Gaf"}, {"contentsUI_Over_Parent", "Over"}}) {
    const json* parent = by_id(doc, fields[field]["ref"].get<int>());
    ASSERT_NE(parent, nullptr) << field;
    EXPECT_EQ((*parent)["name"], layer) << field;
    // A layer has a child for each page even where the part gives it nothing, as with Gaf here.
    ASSERT_EQ((*parent)["children"].size(), 2u) << "one child per page: " << layer;
    // An object without an "active" key counts as shown, so page 1 has to carry false itself.
    EXPECT_FALSE((*parent)["children"][1].value("active", true)) << "only page 0 starts shown: " << layer;
  }
  const json& bg = *child(canvas, "BG");
  EXPECT_EQ(bg["children"][0]["components"][0]["fields"]["sprite"], "Game/r/bg_0.png");
  // A page with a ground: its band takes the sky, and the ground below the line.
  const json& grounded = bg["children"][0]["components"][1];
  EXPECT_EQ(grounded["type"], "PageBandColour");
  EXPECT_EQ(grounded["fields"]["camera"]["ref"], camera["id"]);
  EXPECT_EQ(grounded["fields"]["colour"], "#BDE0FE");
  EXPECT_EQ(grounded["fields"]["ground"], "#B9FBC0");
  EXPECT_EQ(grounded["fields"]["ground_line"], 0.25);
  // Page 1 has a null background and so no picture component, which puts its band colour at index
  // 0 instead of 1.
  const json& plain = bg["children"][1]["components"];
  ASSERT_EQ(plain.size(), 1u) << "no picture, only the band colour";
  EXPECT_EQ(plain[0]["fields"]["colour"], "#CDEAC0");
  EXPECT_FALSE(plain[0]["fields"].contains("ground"));
  EXPECT_EQ(child(canvas, "Over")->at("children")[1]["children"][0]["name"], "Sparkle");

  const json& page = child(canvas, "Contents")->at("children")[1];
  std::vector<std::string> names;
  for (const auto& c : page["children"]) names.push_back(c["name"]);
  // The part's own child stays first and the popup objects follow it. The part names no page for
  // the popup, which lands on Page_1, the last one.
  EXPECT_EQ(names, (std::vector<std::string>{"Box", "EndPopup", "Fireworks", "EndPopupBtns"}));
  const json& page_fields = page["components"][0]["fields"];
  EXPECT_EQ(page_fields["m_UICamera"]["ref"], camera["id"]) << "a named reference to the skeleton";
  EXPECT_EQ((*by_id(doc, page_fields["m_EndPopup"]["ref"].get<int>()))["type"], "ClipPlayer");
  EXPECT_EQ((*by_id(doc, page_fields["m_EndPopupBtns"]["ref"].get<int>()))["name"], "EndPopupBtns");
  EXPECT_EQ((*by_id(doc, page_fields["completeEffectParticle_Group"]["ref"].get<int>()))["children"].size(), 5u);
  const json& retry = *by_id(doc, page_fields["m_ResetBtn"]["ref"].get<int>());
  EXPECT_EQ(retry["name"], "Retry_Btn");
  // Id 4 is the component of Page_1 in part(): ids written in the part survive the merge.
  EXPECT_EQ(retry["components"][1]["fields"]["on_click"][0]["target"]["ref"], 4) << "retry calls the page class";
  EXPECT_EQ(retry["components"][1]["fields"]["on_click"][0]["method"], "ResetGame");

  // Ids stay unique across the game's part and the skeleton.
  std::set<int> ids;
  std::function<void(const json&)> walk = [&](const json& j) {
    if (j.is_object()) {
      if (j.contains("id")) {
        // insert reports false for an id already seen. Values under "ref" are not collected, since
        // they repeat ids by design.
        EXPECT_TRUE(ids.insert(j["id"].get<int>()).second) << j["id"];
      }
      for (const auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  walk(doc);
}

TEST(GameSkeleton, AWholeRootPassesAndBadPartsAreNamed) {
  const json whole = json::parse(R"({"objects": [{"name": "vemo_b_kor_game_07"}]})");
  EXPECT_FALSE(scenegen::is_game_part(whole));
  EXPECT_EQ(scenegen::game_root(whole, "vemo_b_kor_game_07"), whole);

  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* error;
  };
  // Each error is a fragment that the exception's message must contain, so the wording around it
  // may change.
  const Case cases[] = {
      {"no pages", [](json& d) { d["game"].erase("pages"); }, "pages"},
      {"unknown name", [](json& d) { d["game"]["pages"][0]["components"][0]["fields"]["x"] = {{"ref", "Lens"}}; },
       "Lens"},
      {"popup page missing", [](json& d) { d["game"]["end_popup"]["page"] = 5; }, "no page 5"},
      {"page without its class", [](json& d) { d["game"]["pages"][1]["components"] = json::array(); }, "page component"},
      {"retry without a picture", [](json& d) { d["game"]["end_popup"]["retry"].erase("sprite"); }, "sprite"},
  };
  for (const auto& c : cases) {
    // A new part for each case keeps one case's damage out of the next.
    json d = part();
    c.spoil(d);
    try {
      scenegen::game_root(d, "vemo_b_kor_game_07");
      // ADD_FAILURE records the failure without throwing, so the handler below does not swallow
      // it.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
