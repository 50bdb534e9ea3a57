#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

class Resources;

// Scene data and prefabs (JSON, see assets/README.md):
//   {"objects": [ {"id": 1, "name": "Canvas", "tag": "...", "layer": 5, "active": true,
//                  "transform": {"position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z]},
//                  "rect": {"anchor_min": [..], "anchor_max": [..], "pivot": [..],
//                           "position": [..], "size": [..]},
//                  "components": [ {"type": "Image", "id": 2, "enabled": true,
//                                   "fields": {"color": [1,1,1,1], "target": {"ref": 1}}} ],
//                  "children": [ ... ] } ]}
// Object and component ids share one space per document.

// Parses a document; errors name the file and the line.
Json parse_document(std::string_view text, const std::string& file);

// Builds the detached object trees of a document. Unknown types or fields, values of the
// wrong type and dangling references throw SceneDataError("<file>: <object path>: ...");
// nothing of a failed document is kept.
std::vector<std::shared_ptr<Object>> build_objects(const Json& document, const std::string& file,
                                                   Resources* resources);

// A scene whose objects come from a document of the resource store.
SceneSource scene_from_resource(std::string path);
// The same with its ahead work: an asynchronous load reads and parses the document and
// prepares the assets it names on a worker; the source then builds from that document.
struct ResourceScene {
  SceneSource source;
  SceneAhead ahead;
};
ResourceScene resource_scene(std::string path);

// A parsed prefab document that can be instantiated many times.
class Prefab {
 public:
  Prefab(Json document, std::string file) : document_(std::move(document)), file_(std::move(file)) {}
  const std::string& file() const { return file_; }
  const Json& document() const { return document_; }
  // The root of a fresh tree (first root of the document), not yet in the world.
  std::shared_ptr<Object> build(Resources* resources) const;
  // Builds and places the tree under `parent` (or as a root of the active scene).
  Object* instantiate(Object* parent = nullptr) const;

 private:
  Json document_;
  std::string file_;
};

// Loads "<path>.json" (or `path` itself) from the resource store; throws SceneDataError.
std::shared_ptr<Prefab> load_prefab(Resources& resources, const std::string& path);

}  // namespace engine
