#pragma once
#include "engine/core/log.hpp"

namespace engine::automation {
// Lines written here with `log::info(...)` and the other levels carry the tag "automation".
using log = engine::log::Module<"automation">;
}  // namespace engine::automation
