#pragma once
#include "engine/core/log.hpp"

namespace engine::tween {
// Lines written here with `log::info(...)` and the other levels carry the tag "tween".
using log = engine::log::Module<"tween">;
}  // namespace engine::tween
