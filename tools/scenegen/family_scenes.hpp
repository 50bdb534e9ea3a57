#pragma once
#include "tools/scenegen/scene_builder.hpp"

namespace scenegen {

// The child's pictures.
json gallery_scene();
// The parents' corner.
json parents_scene();

}  // namespace scenegen
