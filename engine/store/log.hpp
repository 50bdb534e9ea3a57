#pragma once
#include "engine/core/log.hpp"

namespace engine::store {
// Lines written here with `log::info(...)` and the other levels carry the tag "store".
using log = engine::log::Module<"store">;
}  // namespace engine::store
