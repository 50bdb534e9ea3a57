/*
 * Builds scene data as nested JSON through chained calls: a Node wraps one JSON object, its
 * setters fill in keys and return the same Node, and child() nests one object in another. The free
 * functions after it make common pieces such as canvases, images and buttons, which the caller can
 * go on extending. Objects and components point at each other by number through ref(), so a target
 * and its references must use the same id. document() gathers the finished roots under one key.
 */
#pragma once
// Helpers that write scene data: objects with UI rectangles, components with fields,
// references by id.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenegen {

using json = nlohmann::json;

inline json ref(int id) { return json{{"ref", id}}; }

struct Rect {
  float ax = 0.5f, ay = 0.5f;  // anchor (min = max)
  float x = 0, y = 0, w = 100, h = 100;
  bool stretch = false;  // fill the parent
};

inline Rect at(float x, float y, float w, float h, float ax = 0.5f, float ay = 0.5f) {
  return Rect{ax, ay, x, y, w, h, false};
}
inline Rect fill() { return Rect{0, 0, 0, 0, 0, 0, true}; }

class Node {
 public:
  explicit Node(std::string name) { j_["name"] = std::move(name); }
  Node& id(int v) {
    j_["id"] = v;
    return *this;
  }
  Node& tag(const std::string& t) {
    j_["tag"] = t;
    return *this;
  }
  Node& inactive() {
    j_["active"] = false;
    return *this;
  }
  // A stretched rectangle has its anchors on opposite corners of the parent, so w and h are a
  // difference to the parent's size: the 0 x 0 of fill() covers it exactly. x, y, ax and ay are
  // ignored in that case.
  Node& rect(const Rect& r) {
    if (r.stretch) {
      j_["rect"] = {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"pivot", {0.5, 0.5}}, {"position", {0, 0}},
                    {"size", {r.w, r.h}}};
    } else {
      j_["rect"] = {{"anchor_min", {r.ax, r.ay}}, {"anchor_max", {r.ax, r.ay}}, {"pivot", {0.5, 0.5}},
                    {"position", {r.x, r.y}}, {"size", {r.w, r.h}}};
    }
    return *this;
  }
  Node& rect_json(json r) {
    j_["rect"] = std::move(r);
    return *this;
  }
  Node& position(float x, float y, float z = 0) {
    j_["transform"]["position"] = {x, y, z};
    return *this;
  }
  Node& scale(float s) {
    j_["transform"]["scale"] = {s, s, 1};
    return *this;
  }
  // An id of 0 means that the component gets no id key, and empty fields are left out too. The
  // first call turns the missing components key into an array, and later calls append in order.
  Node& add(const std::string& type, json fields = json::object(), int component_id = 0) {
    json c = {{"type", type}};
    if (component_id) c["id"] = component_id;
    if (!fields.empty()) c["fields"] = std::move(fields);
    j_["components"].push_back(std::move(c));
    return *this;
  }
  // Copies the child's JSON as it stands now; changes made to n afterwards don't reach this
  // parent, so finish a child before adding it.
  Node& child(const Node& n) {
    j_["children"].push_back(n.j_);
    return *this;
  }
  const json& data() const { return j_; }

 private:
  json j_;
};

// Common pieces.
inline Node camera(const std::string& background) {
  return Node("Main Camera").tag("MainCamera").position(0, 0, -10).add("Camera", {{"orthographic_size", 4}, {"background", background}});
}
inline Node event_system() { return Node("EventSystem").add("EventSystem"); }
// A screen canvas that keeps the whole 1920 x 1080 design on any screen shape: fitted by the
// width on screens narrower than 16:9, by the height on longer ones.
inline Node canvas(const std::string& name, int sorting_order = 0) {
  return Node(name).add("Canvas", {{"render_mode", 0}, {"sorting_order", sorting_order}})
      .add("CanvasScaler", {{"ui_scale_mode", 1}, {"screen_match_mode", 1}, {"reference_resolution", {1920, 1080}}});
}
inline Node image(const std::string& name, const std::string& sprite, const Rect& r, int component_id = 0) {
  json f = json::object();
  if (!sprite.empty()) f["sprite"] = sprite + ".png";
  return Node(name).rect(r).add("Image", f, component_id);
}
inline Node color_image(const std::string& name, const std::string& color, const Rect& r) {
  return Node(name).rect(r).add("Image", {{"color", color}});
}
inline Node text(const std::string& name, const std::string& words, int size, const Rect& r,
                 const std::string& color = "#3D2C8D") {
  return Node(name).rect(r).add("Text", {{"text", words}, {"font_size", size}, {"alignment", 4}, {"color", color}});
}
// A button whose click calls `method` on component `target` (with `args`).
inline json click(int target, const std::string& method, json args = json::array()) {
  return json::array({json{{"target", ref(target)}, {"method", method}, {"args", std::move(args)}}});
}
inline Node button(const std::string& name, const std::string& sprite, const Rect& r, json on_click,
                   int button_id = 0) {
  // button_id goes to the Button component; calling id() on the result numbers the object instead.
  return image(name, sprite, r).add("Button", {{"on_click", std::move(on_click)}}, button_id);
}
inline Node sounds(const std::vector<std::string>& clips) {
  return Node("Sounds").tag("AudioList").add("AudioList", {{"audioClip", clips}});
}

inline json document(const std::vector<Node>& roots) {
  json objects = json::array();
  for (const auto& n : roots) objects.push_back(n.data());
  return json{{"objects", objects}};
}

}  // namespace scenegen
