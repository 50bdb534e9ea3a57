#pragma once
#include "engine/core/log.hpp"

namespace engine::anim {
// Lines written here with `log::info(...)` and the other levels carry the tag "anim".
using log = engine::log::Module<"anim">;
}  // namespace engine::anim
