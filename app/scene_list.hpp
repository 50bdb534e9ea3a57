#pragma once
#include "engine/core/runtime.hpp"

namespace app {

// Registers the scenes named in the app data's "Scenes/build.json"
// ({"scenes": ["first", "second", ...]}, build index = position); each scene's objects come
// from "Scenes/<name>.json". Returns how many were registered.
int register_scenes(engine::Runtime& runtime);

}  // namespace app
