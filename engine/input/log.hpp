#pragma once
#include "engine/core/log.hpp"

namespace engine::input {
// Lines written here with `log::info(...)` and the other levels carry the tag "input".
using log = engine::log::Module<"input">;
}  // namespace engine::input
