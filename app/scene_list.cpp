/*
 * Reads the scene list and adds its scenes to the runtime in list order, so the first name is the
 * scene start_modules loads. A missing or badly shaped list is logged and returned as 0 instead of
 * thrown, and the program starts without a scene.
 */
#include "app/scene_list.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"

namespace app {

int register_scenes(engine::Runtime& runtime) {
  const std::string file = "Scenes/build.json";
  auto text = runtime.resources().read_text(file);
  if (!text) {
    engine::log::warning("no scene list " + file + " in the app data (" + runtime.resources().root().string() + ")");
    return 0;
  }
  try {
    const engine::Json doc = engine::parse_document(*text, file);
    // Shape errors are thrown to the catch below, so logging and the 0 result stay in one place.
    // Other exception types pass through to the caller.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
      throw engine::SceneDataError(file + ": (document): needs a \"scenes\" list");
    int n = 0;
    for (const auto& name : doc["scenes"]) {
      if (!name.is_string()) throw engine::SceneDataError(file + ": (document): scene names are texts");
      auto scene = engine::resource_scene("Scenes/" + name.get<std::string>());
      runtime.scenes().add(name.get<std::string>(), std::move(scene.source), std::move(scene.ahead));
      ++n;
    }
    return n;
  } catch (const engine::SceneDataError& e) {
    engine::log::error(e.what());
    return 0;
  }
}

}  // namespace app
