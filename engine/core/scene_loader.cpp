/*
 * Turns JSON documents into detached object trees, for scenes and for prefabs. The text is checked
 * for depth and parsed, then a DocumentBuilder makes two passes: the first creates objects and
 * components and records their ids, the second reads the component fields, which may refer to
 * those ids. A resource scene can have its document parsed ahead on a worker; its two callbacks
 * share a locked slot through which the parsed document reaches the build. Errors in the data
 * surface as SceneDataError with the file and, where known, the object path.
 */
#include "engine/core/scene_loader.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/json_depth.hpp"
#include "engine/core/prefab_load.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"

namespace engine {
namespace {

// Scene data nests a few dozen levels; a document far deeper is damaged or hostile, and
// building it would recurse without bound.
constexpr std::size_t kMaxDocumentDepth = 256;
// Roots are at depth 0, so depth 99 is the deepest accepted and an object at depth 100 is refused.
constexpr int kMaxObjectDepth = 100;

// The fields of one component, set aside until the whole tree exists. `fields` points into the
// document being built, so that document must outlive the builder's work.
struct PendingFields {
  Component* component;
  const TypeInfo* type;
  const Json* fields;
  std::string path;
};

class DocumentBuilder {
 public:
  DocumentBuilder(std::string file, Resources* resources) : file_(std::move(file)), resources_(resources) {}

  std::vector<std::shared_ptr<Object>> build(const Json& document) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
      fail("", "the document needs an \"objects\" list");
    std::vector<std::shared_ptr<Object>> roots;
    for (const Json& node : document["objects"]) roots.push_back(build_object(node, 0, ""));
    // Runs only after the last root is built, so a field of the first object can refer to an
    // object or component that comes later in the document.
    apply_fields();
    return roots;
  }

 private:
  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw SceneDataError(file_ + ": " + (path.empty() ? std::string("(document)") : path) + ": " + what);
  }

  void remember_id(const Json& node, const std::string& path, Object* o, Component* c) {
    if (!node.contains("id")) return;
    const Json& id = node["id"];
    if (!id.is_number_integer() && !id.is_string()) fail(path, "an id must be an integer or a text");
    // The dumped JSON is the key, which keeps the integer 1 (key 1) apart from the text "1" (key
    // with its quotes). Looking in both maps makes an id unique across objects and components.
    const std::string key = id.dump();
    if (objects_.count(key) || components_.count(key)) fail(path, "duplicate id " + key);
    if (o) objects_[key] = o;
    if (c) components_[key] = c;
  }

  // A missing key leaves `out` as it was, so callers put the default there first. The context is
  // empty: values read here, unlike component fields, get no resources and no id lookup. The
  // codec's error is thrown again with the key and object path added.
  template <class T>
  void read_value(const Json& node, const char* key, T& out, const std::string& path) {
    if (!node.contains(key)) return;
    try {
      ReadContext ctx;
      FieldCodec<T>::read(node[key], out, ctx);
    } catch (const SceneDataError& e) {
      fail(path, std::string(key) + ": " + e.what());
    }
  }

  std::shared_ptr<Object> build_object(const Json& node, int depth, const std::string& parent_path) {
    if (!node.is_object()) fail(parent_path, "an object must be a JSON object");
    if (depth >= kMaxObjectDepth)
      fail(parent_path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    std::string name = "Object";
    if (node.contains("name")) {
      if (!node["name"].is_string()) fail(parent_path, "name must be a text");
      name = node["name"].get<std::string>();
    }
    // Names joined by slashes, such as "Canvas/Panel/Button", used only in error messages. Checks
    // made before this point can name just the parent.
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    static const char* known[] = {"id", "name", "tag", "layer", "active", "transform", "rect", "components", "children"};
    for (auto it = node.begin(); it != node.end(); ++it) {
      // Unknown keys are errors rather than ignored, so a misspelt "componnets" can't silently
      // drop part of an object. A new key has to be added to `known` as well as read below.
      if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) == std::end(known))
        fail(path, "unknown key \"" + it.key() + "\"");
    }
    auto obj = Object::create(name);
    remember_id(node, path, obj.get(), nullptr);
    // Starts from the tag the new object already has, so setting it back changes nothing when the
    // document gives none.
    std::string tag = obj->tag();
    read_value(node, "tag", tag, path);
    obj->set_tag(tag);
    int layer = 0;
    read_value(node, "layer", layer, path);
    obj->set_layer(layer);
    bool active = true;
    read_value(node, "active", active, path);
    obj->set_active(active);
    if (node.contains("transform")) {
      const Json& t = node["transform"];
      if (!t.is_object()) fail(path, "transform must be a JSON object");
      read_value(t, "position", obj->transform().position, path);
      read_value(t, "rotation", obj->transform().rotation, path);
      read_value(t, "scale", obj->transform().scale, path);
    }
    if (node.contains("rect")) {
      const Json& r = node["rect"];
      if (!r.is_object()) fail(path, "rect must be a JSON object");
      // Keys left out of "rect" keep the values of a fresh RectTransform. The object's rect() is
      // touched only if the document has a "rect" at all.
      RectTransform rt;
      read_value(r, "anchor_min", rt.anchor_min, path);
      read_value(r, "anchor_max", rt.anchor_max, path);
      read_value(r, "pivot", rt.pivot, path);
      read_value(r, "position", rt.anchored_position, path);
      read_value(r, "size", rt.size_delta, path);
      obj->rect() = rt;
    }
    if (node.contains("components")) {
      const Json& list = node["components"];
      if (!list.is_array()) fail(path, "components must be a list");
      for (const Json& cnode : list) build_component(cnode, *obj, path);
    }
    if (node.contains("children")) {
      const Json& list = node["children"];
      if (!list.is_array()) fail(path, "children must be a list");
      for (const Json& child : list) {
        // The child's whole subtree is built before it is attached; depth + 1 feeds the nesting
        // limit above.
        auto c = build_object(child, depth + 1, path);
        c->set_parent(obj.get());
      }
    }
    return obj;
  }

  void build_component(const Json& node, Object& obj, const std::string& path) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
      fail(path, "a component needs a \"type\"");
    const std::string type_name = node["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::global().find(type_name);
    if (!type) fail(path, "unknown component type \"" + type_name + "\"");
    // A type can be registered and still not be creatable, so this is checked before create() is
    // called.
    if (!type->creatable()) fail(path, "component type \"" + type_name + "\" cannot be created");
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() != "type" && it.key() != "id" && it.key() != "enabled" && it.key() != "fields")
        fail(path, type_name + ": unknown key \"" + it.key() + "\"");
    }
    auto component = type->create();
    Component* raw = obj.attach_component(component);
    remember_id(node, path, nullptr, raw);
    bool enabled = true;
    read_value(node, "enabled", enabled, path);
    raw->set_enabled(enabled);
    if (node.contains("fields")) {
      if (!node["fields"].is_object()) fail(path, type_name + ": fields must be a JSON object");
      // Field names are checked now, because apply_fields() uses the result of field() without a
      // null check.
      for (auto it = node["fields"].begin(); it != node["fields"].end(); ++it)
        if (!type->field(it.key())) fail(path, type_name + ": unknown field \"" + it.key() + "\"");
      pending_.push_back({raw, type, &node["fields"], path});
    }
  }

  // Second pass: components are filled in the order they were built, a parent's before its
  // children's. An id that isn't in the maps gives null from the lookups, and the field's reader
  // decides what that means.
  void apply_fields() {
    ReadContext ctx;
    ctx.resources = resources_;
    ctx.object_by_id = [this](const Json& id) -> Object* {
      auto it = objects_.find(id.dump());
      return it == objects_.end() ? nullptr : it->second;
    };
    ctx.component_by_id = [this](const Json& id) -> Component* {
      auto it = components_.find(id.dump());
      return it == components_.end() ? nullptr : it->second;
    };
    for (const PendingFields& p : pending_) {
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        try {
          p.type->field(it.key())->read(*p.component, it.value(), ctx);
        } catch (const SceneDataError& e) {
          fail(p.path, p.type->name() + "." + it.key() + ": " + e.what());
        } catch (const std::exception& e) {
          fail(p.path, p.type->name() + "." + it.key() + ": " + e.what());
        }
      }
    }
  }

  std::string file_;
  Resources* resources_;
  std::map<std::string, Object*> objects_;
  std::map<std::string, Component*> components_;
  std::vector<PendingFields> pending_;
};

}  // namespace

Json parse_document(std::string_view text, const std::string& file) {
  // Measured on the raw text, before the parser or the recursive build sees it; exactly 256 levels
  // still pass.
  if (json_depth(text, kMaxDocumentDepth) > kMaxDocumentDepth)
    throw SceneDataError(file + ": (document): nests deeper than " + std::to_string(kMaxDocumentDepth) + " levels");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    const std::size_t at = std::min<std::size_t>(e.byte, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    throw SceneDataError(file + ": (document): not valid JSON at line " + std::to_string(line) + ": " + e.what());
  }
}

std::vector<std::shared_ptr<Object>> build_objects(const Json& document, const std::string& file,
                                                   Resources* resources) {
  DocumentBuilder builder(file, resources);
  return builder.build(document);
}

// A path that already ends in ".json" is used as it is. Otherwise "menu" becomes "menu.json" if
// that exists, else stays "menu", so a later "not found" names what the caller asked for. The size
// check keeps a bare ".json" from counting as a name with an extension.
static std::string document_file(Resources& resources, const std::string& path) {
  if (path.size() > 5 && path.ends_with(".json")) return path;
  if (resources.exists(path + ".json")) return path + ".json";
  return path;
}

static Json read_document(Resources& res, const std::string& file) {
  auto text = res.read_text(file);
  if (!text) throw SceneDataError(file + ": (document): not found");
  return parse_document(*text, file);
}

// The ahead half is dropped, so the shared slot stays empty and each build reads and parses the
// document itself.
SceneSource scene_from_resource(std::string path) { return resource_scene(std::move(path)).source; }

ResourceScene resource_scene(std::string path) {
  struct Ahead {
    std::mutex mutex;
    std::optional<Json> document;  // parsed ahead, taken by the next build
  };
  // Both callbacks hold this slot through the shared_ptr, so it lives as long as either of them,
  // whichever is dropped first.
  auto ahead = std::make_shared<Ahead>();
  ResourceScene scene;
  scene.ahead = [path, ahead](Resources& res) {
    Json document = read_document(res, document_file(res, path));
    std::atomic<int> done{0};
    const std::atomic<bool> never{false};
    prepare_assets(res, preparable_assets(document, res), done, never);
    // Locked only for the hand-over, so the slow reading and preparing don't hold up a build. If
    // one of them throws, this point isn't reached and the slot keeps what it had.
    std::lock_guard lock(ahead->mutex);
    ahead->document = std::move(document);
  };
  scene.source = [path, ahead]() {
    Resources& res = Runtime::current().resources();
    const std::string file = document_file(res, path);
    std::optional<Json> document;
    {
      std::lock_guard lock(ahead->mutex);
      // Swapping empties the slot: a document parsed ahead serves one build, and the next load
      // doesn't reuse it.
      document.swap(ahead->document);
    }
    // Taken by a load without ahead work and by one whose ahead work failed; in the second case
    // the error comes up again here, where the caller gets it.
    if (!document) document = read_document(res, file);
    return build_objects(*document, file, &res);
  };
  return scene;
}

// Each call builds anew from the kept document, so instances share no objects. Any roots after the
// first are built too, then released when `roots` goes out of scope.
std::shared_ptr<Object> Prefab::build(Resources* resources) const {
  auto roots = build_objects(document_, file_, resources);
  if (roots.empty()) throw SceneDataError(file_ + ": (document): the prefab has no object");
  return roots.front();
}

Object* Prefab::instantiate(Object* parent) const {
  Runtime& rt = Runtime::current();
  auto root = build(&rt.resources());
  Object* raw = root.get();
  // Placing the tree comes last, so a build that throws leaves nothing in the world. The returned
  // raw pointer relies on the scene tree owning the object from here on, since `root` ends with
  // this function.
  raw->set_parent(parent);
  return raw;
}

std::shared_ptr<Prefab> load_prefab(Resources& resources, const std::string& path) {
  const std::string file = document_file(resources, path);
  auto text = resources.read_text(file);
  if (!text) throw SceneDataError(file + ": (document): not found");
  // The prefab keeps the resolved file name, so errors from later builds name the file that was
  // really read.
  return std::make_shared<Prefab>(parse_document(*text, file), file);
}

}  // namespace engine
