#pragma once
#include "tools/scenegen/scene_builder.hpp"

namespace scenegen {

// The letters corner: its menu and the hear, build and trace plays.
json letters_scene();

}  // namespace scenegen
