/*
 * Turns a game's own part into a whole root document. game_root passes whole roots through, or
 * copies the part, joins the shared sounds to it and gives it to Builder. Builder numbers its new
 * objects above the ids the game already uses, makes the camera, the layers, the end popup, the
 * canvas and the root in turn, and notes a few of them by name. Last, it replaces refs written as
 * names with those numbers. The order matters, because later steps look up ids or copy JSON made
 * by earlier ones.
 */
#include "tools/scenegen/game_skeleton.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <map>
#include <stdexcept>
#include <vector>

namespace scenegen {
namespace {

using json = nlohmann::json;

// The order in which the layers become children of the canvas. The names are also compared as
// strings in Builder and used as keys there, so renaming one means changing those places too.
const char* const kLayers[] = {"BG", "Under", "Contents", "Gaf", "Over"};

json stretch() { return {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}, {"position", {0, 0}}}; }
// A ref by number, which resolve_names leaves alone; only refs holding a string are looked up.
json ref(int id) { return {{"ref", id}}; }

// Largest whole-number "id" at any depth, or 0 when there is none. It also counts an "id" inside a
// component's fields; that can only leave a gap in the numbering, never cause a clash.
int max_id(const json& j) {
  int m = 0;
  if (j.is_object()) {
    if (auto it = j.find("id"); it != j.end() && it->is_number_integer()) m = it->get<int>();
    for (const auto& [k, v] : j.items()) m = std::max(m, max_id(v));
  } else if (j.is_array()) {
    for (const auto& v : j) m = std::max(m, max_id(v));
  }
  return m;
}

// {"ref": "<name>"} -> the skeleton's id of that name.
void resolve_names(json& j, const std::map<std::string, int>& names) {
  // Walks the whole tree and changes it in place. Only an object whose single key is "ref" with a
  // string value counts as a reference; one with further keys is searched like any other object.
  if (j.is_object()) {
    if (j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
      const auto it = names.find(j["ref"].get<std::string>());
      // A misspelt name stops the build here instead of leaving a string where a number belongs.
      if (it == names.end()) throw std::runtime_error("unknown skeleton reference \"" + j["ref"].get<std::string>() + "\"");
      j["ref"] = it->second;
      return;
    }
    for (auto& [k, v] : j.items()) resolve_names(v, names);
  } else if (j.is_array()) {
    for (auto& v : j) resolve_names(v, names);
  }
}

// Good for one build() call: the id counter and the names carry on from whatever was done before.
// It keeps a reference to the game's JSON, which must outlive it.
class Builder {
 public:
  // New ids start just above the game's highest. If that is 140, the camera object gets 141 and
  // the Camera component 142.
  Builder(const json& game, std::string root_name) : g_(game), root_(std::move(root_name)) {
    next_ = max_id(game) + 1;
  }

  json build() {
    // The page count fixes how many children each layer gets, so a part without pages has nothing
    // to build on.
    const json pages = g_.value("pages", json::array());
    if (!pages.is_array() || pages.empty()) throw std::runtime_error("\"game\" needs a non-empty \"pages\" list");
    pages_ = pages.size();
    const bool gaf_in_world = g_.value("gaf_in_world", false);

    // Noted before the layers are made, since layer_child looks up "UICamera" for the band
    // colours. The name stands for the Camera component and not for the object carrying it.
    const int camera_obj = id(), camera = id();
    names_["UICamera"] = camera;
    json cam = {{"id", camera_obj},
                {"name", "UICamera"},
                {"transform", {{"position", {0, 0, -10}}}},
                {"components",
                 {{{"type", "Camera"},
                   {"id", camera},
                   {"fields",
                    {{"orthographic_size", 5.4}, {"depth", 1}, {"background", g_.value("camera_background", "#FFFFFF")}}}},
                  // The 16:9 design whole on every screen: bands above and below on narrower
                  // screens, at the sides on longer ones, in the camera's colour.
                  {{"type", "CameraControllAspect"}, {"id", id()}, {"fields", {{"camera", ref(camera)}}}}}},
                {"children", json::array()}};

    const int list_obj = id(), list = id();
    json sounds = {{"id", list_obj},
                   {"name", "AudioList"},
                   {"tag", "AudioList"},
                   {"components",
                    {{{"type", "AudioList"}, {"id", list}, {"fields", {{"audioClip", g_.value("sounds", json::array())}}}}}}};

    std::map<std::string, int> parent_ids;
    std::map<std::string, json> layers;
    // Child i of each layer belongs to page i. Contents takes the game's pages as they are,
    // including their active flags; the other layers get made-up children of the same number.
    for (const char* name : kLayers) {
      // With gaf_in_world set, the Gaf layer goes under the root instead of the canvas, so neither
      // it nor its children get a rect.
      const bool in_canvas = !(gaf_in_world && std::string(name) == "Gaf");
      const int pid = id();
      parent_ids[name] = pid;
      json parent = {{"id", pid}, {"name", name}, {"components", json::array()}, {"children", json::array()}};
      if (in_canvas) parent["rect"] = stretch();
      for (std::size_t i = 0; i < pages_; ++i)
        parent["children"].push_back(std::string(name) == "Contents" ? pages[i] : layer_child(name, i, in_canvas));
      layers[name] = std::move(parent);
    }
    // Has to come after the loop, which creates Contents, and before the canvas is filled:
    // push_back copies the layer, so a popup added later would not reach the document.
    add_end_popup(layers["Contents"]["children"]);

    const int canvas_obj = id();
    // Unlike "UICamera", the names "Canvas" and "Root" stand for objects, not components.
    names_["Canvas"] = canvas_obj;
    json canvas = {{"id", canvas_obj},
                   {"name", "Canvas"},
                   {"components",
                    {{{"type", "Canvas"},
                      {"id", id()},
                      {"fields", {{"render_mode", 1}, {"world_camera", ref(camera)}, {"plane_distance", 100}}}},
                     {{"type", "CanvasScaler"},
                      {"id", id()},
                      {"fields", {{"reference_resolution", {1920, 1080}}, {"screen_match_mode", 1}}}}}},
                   {"children", json::array()}};
    // Goes through kLayers and not the map, because a std::map would give the layers
    // alphabetically, with Contents ahead of Under.
    for (const char* name : kLayers)
      if (!(gaf_in_world && std::string(name) == "Gaf")) canvas["children"].push_back(layers[name]);

    const int root_obj = id();
    names_["Root"] = root_obj;
    // The manager reaches the layers by these refs, which hold wherever the Gaf layer was placed.
    json manager_fields = {{"contentsUI_Under_Parent", ref(parent_ids["Under"])},
                           {"contentsUI_Over_Parent", ref(parent_ids["Over"])},
                           {"contentsUI_Parent", ref(parent_ids["Contents"])},
                           {"gaf_Parent", ref(parent_ids["Gaf"])},
                           {"bg_Parent", ref(parent_ids["BG"])}};
    if (g_.contains("subSoundNameArray")) manager_fields["subSoundNameArray"] = g_["subSoundNameArray"];
    // The manager's type is made from the root's name: "vemo_b_kor_game_NN" gives
    // "vemo_b_kor_game_NN_ObjectManager". A class of that name has to exist for each volume.
    json root = {{"id", root_obj},
                 {"name", root_},
                 {"tag", "ObjectManager"},
                 {"components",
                  {{{"type", root_ + "_ObjectManager"}, {"id", id()}, {"fields", manager_fields}},
                   {{"type", "Audio_Controller"}, {"id", id()}, {"fields", json::object()}}}},
                 {"children", {sounds, cam, canvas}}};
    // World objects stand beside the canvas under the root, the Gaf layer first and then the
    // game's extras in their given order.
    if (gaf_in_world) root["children"].push_back(layers["Gaf"]);
    for (const auto& extra : g_.value("world", json::array())) root["children"].push_back(extra);

    json doc = {{"objects", {root}}};
    // Done last, when all the names are known and the game's pages and extras are in the tree, so
    // these can write {"ref": "Root"} too.
    resolve_names(doc, names_);
    return doc;
  }

 private:
  int id() { return next_++; }

  // Child i of a layer parent: the skeleton's empty object, with what the game gives merged over it.
  json layer_child(const std::string& layer, std::size_t i, bool in_canvas) {
    // Named by layer and page, such as "BG_0".
    json o = {{"id", id()}, {"name", layer + "_" + std::to_string(i)}, {"components", json::array()}};
    // Page 0 has no "active" key, and the rest are switched off, so the first page is the one
    // showing at the start.
    if (i > 0) o["active"] = false;
    if (in_canvas) o["rect"] = stretch();
    if (layer == "BG") {
      // A list shorter than the pages, or a null in it, leaves that page without a background
      // image.
      const json bgs = g_.value("backgrounds", json::array());
      if (i < bgs.size() && bgs[i].is_string())
        o["components"].push_back(
            {{"type", "Image"}, {"id", id()}, {"fields", {{"sprite", bgs[i]}, {"raycast_target", false}}}});
    }
    // A string gives one colour. An object must have "sky", "ground" and "line"; at() throws if
    // one of them is absent.
    const json bands = g_.value("band_colours", json::array());
    if (layer == "BG" && i < bands.size() && (bands[i].is_string() || bands[i].is_object())) {
      json fields = {{"camera", ref(names_.at("UICamera"))}};
      if (bands[i].is_string()) {
        fields["colour"] = bands[i];
      } else {
        fields["colour"] = bands[i].at("sky");
        fields["ground"] = bands[i].at("ground");
        fields["ground_line"] = bands[i].at("line");
      }
      o["components"].push_back({{"type", "PageBandColour"}, {"id", id()}, {"fields", fields}});
    }
    // The merge is by top-level key and replaces values whole. If the game gives "components" for
    // a BG child, they take the place of the Image and PageBandColour made above and are not added
    // to them. A null entry skips the page.
    const json given = g_.value("layers", json::object()).value(layer, json::array());
    if (i < given.size() && given[i].is_object())
      for (const auto& [k, v] : given[i].items()) o[k] = v;
    if (!o.contains("children")) o["children"] = json::array();
    return o;
  }

  // The end popup, its fireworks and its buttons at the end of the page that shows them; the
  // page's first component (its page class) gets the references.
  void add_end_popup(json& pages) {
    // Games without "end_popup" keep their pages untouched.
    if (!g_.contains("end_popup")) return;
    const json& e = g_["end_popup"];
    // Counted from 0, and the last page when not given: with 5 pages the default is 4.
    const std::size_t p = e.value("page", static_cast<std::size_t>(pages_ - 1));
    if (p >= pages_) throw std::runtime_error("\"end_popup\": no page " + std::to_string(p));
    json& page = pages[p];
    // The first component must have an id, because the retry button's click is aimed at it.
    if (!page.contains("components") || page["components"].empty() || !page["components"][0].contains("id"))
      throw std::runtime_error("\"end_popup\": page " + std::to_string(p) + " has no page component with an id");
    // A reference into the page, still valid when "children" is added to the page below. Adding to
    // "components" while it is in use could leave it dangling.
    json& page_class = page["components"][0];
    const int page_id = page_class["id"].get<int>();

    const int popup_obj = id(), popup_image = id(), popup_clip = id();
    // "clip" is required, and at() throws without it. The popup is inactive and its player does
    // not start by itself, so showing it and playing it are left to the page class.
    json popup = {{"id", popup_obj},
                  {"name", "EndPopup"},
                  {"active", false},
                  {"rect", e.value("rect", json{{"position", {0, 60}}, {"size", {1100, 700}}})},
                  {"components",
                   {{{"type", "Image"}, {"id", popup_image}, {"fields", {{"sprite", nullptr}, {"raycast_target", false}}}},
                    {{"type", "ClipPlayer"},
                     {"id", popup_clip},
                     {"fields",
                      {{"clip", e.at("clip")}, {"sequence", "play_1"}, {"loop", true}, {"play_on_start", false}}}}}},
                  {"children", json::array()}};

    // Without positions given there are five fireworks. An empty list gives an empty group, which
    // is still referred to.
    const json fw = e.value("fireworks", json::object());
    const json positions =
        fw.value("positions", json::array({{-700, 300}, {700, 320}, {-560, -200}, {600, -180}, {0, 380}}));
    const int group_obj = id();
    json group = {{"id", group_obj},          {"name", "Fireworks"}, {"active", false}, {"rect", stretch()},
                  {"components", json::array()}, {"children", json::array()}};
    // One inactive child per position. "sequence" is written only when the game names one, so
    // otherwise the clip player's own default applies.
    for (std::size_t i = 0; i < positions.size(); ++i) {
      json clip_fields = {{"clip", fw.value("clip", "Art/Shell/fireworks.clip.json")}, {"loop", true}};
      if (fw.contains("sequence")) clip_fields["sequence"] = fw["sequence"];
      const int fobj = id();
      group["children"].push_back(
          {{"id", fobj},
           {"name", "FireWork_" + std::to_string(i)},
           {"active", false},
           {"rect", {{"position", positions[i]}, {"size", {360, 360}}}},
           {"components",
            {{{"type", "Image"}, {"id", id()}, {"fields", {{"sprite", nullptr}, {"raycast_target", false}}}},
             {{"type", "ClipPlayer"}, {"id", id()}, {"fields", clip_fields}}}},
           {"children", json::array()}});
    }

    // "retry" may leave out its rect but not its sprite: the empty default object makes
    // at("sprite") throw. The button calls ResetGame on the page's first component.
    const json retry = e.value("retry", json::object());
    const int buttons_obj = id(), retry_obj = id();
    json buttons = {{"id", buttons_obj},
                    {"name", "EndPopupBtns"},
                    {"active", false},
                    {"rect", stretch()},
                    {"components", json::array()},
                    {"children",
                     {{{"id", retry_obj},
                       {"name", "Retry_Btn"},
                       {"rect", retry.value("rect", json{{"position", {0, -380}}, {"size", {260, 260}}})},
                       {"components",
                        {{{"type", "Image"},
                          {"id", id()},
                          {"fields", {{"sprite", retry.at("sprite")}, {"raycast_target", true}}}},
                         {{"type", "Button"},
                          {"id", id()},
                          {"fields", {{"on_click", {{{"target", ref(page_id)}, {"method", "ResetGame"}}}}}}}}},
                       {"children", json::array()}}}}};

    // Placed after the page's own children, in the order popup, fireworks, buttons.
    if (!page.contains("children")) page["children"] = json::array();
    page["children"].push_back(popup);
    page["children"].push_back(group);
    page["children"].push_back(buttons);
    // Creates "fields" if the component has none, and overwrites these keys if the game set them.
    // m_EndPopup gets the ClipPlayer component, while the other refs point at objects.
    json& fields = page_class["fields"];
    fields["m_EndPopup"] = ref(popup_clip);
    fields["m_EndPopupBtns"] = ref(buttons_obj);
    fields["completeEffectParticle_Group"] = ref(group_obj);
    // The game can name another field for the retry button; a value that is not a string, such as
    // null, leaves this ref out.
    const json reset_field = e.value("retry_field", json("m_ResetBtn"));
    if (reset_field.is_string()) fields[reset_field.get<std::string>()] = ref(retry_obj);
  }

  // Not a copy: in game_root it refers to a local that lives until build() has returned.
  const json& g_;
  std::string root_;
  std::size_t pages_ = 0;
  // The next free id. It only goes up, so no number is handed out twice.
  int next_ = 1;
  std::map<std::string, int> names_;
};

}  // namespace

bool is_game_part(const nlohmann::json& doc) { return doc.is_object() && doc.contains("game"); }

nlohmann::json game_root(const nlohmann::json& doc, const std::string& root_name,
                         const std::vector<std::string>& shared_sounds) {
  // A whole root comes back unchanged, without the shared sounds being joined to it.
  if (!is_game_part(doc)) return doc;
  if (!doc["game"].is_object()) throw std::runtime_error("\"game\" must be an object");
  // A copy, since the sound list is about to be extended and `doc` is const.
  json game = doc["game"];
  // Indexing creates "sounds" as null when it is missing, and the next line turns that into an
  // empty list.
  json& sounds = game["sounds"];
  if (!sounds.is_array()) sounds = json::array();
  // Clips are compared by file name without folder or extension: "Sound/Shell/BtnSnd" counts as
  // "BtnSnd". A game's own clip of that name in another folder therefore takes the place of the
  // shared one.
  auto clip_name = [](const std::string& path) { return std::filesystem::path(path).stem().string(); };
  std::set<std::string> own;
  for (const auto& s : sounds)
    if (s.is_string()) own.insert(clip_name(s.get<std::string>()));
  for (const auto& s : shared_sounds)
    if (!own.count(clip_name(s))) sounds.push_back(s);
  return Builder(game, root_name).build();
}

}  // namespace scenegen
