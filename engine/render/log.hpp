#pragma once
#include "engine/core/log.hpp"

namespace engine::render {
// Lines written here with `log::info(...)` and the other levels carry the tag "render".
using log = engine::log::Module<"render">;
}  // namespace engine::render
