/*
 * Declares parameterless functions that each return a scene as json.
 */
#pragma once
#include "tools/scenegen/scene_builder.hpp"

namespace scenegen {

json home_scene();
json loading_scene();
json intro_scene();
json shelf_scene();
json container_scene();
json video_scene();

}  // namespace scenegen
