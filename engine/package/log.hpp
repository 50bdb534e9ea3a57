#pragma once
#include "engine/core/log.hpp"

namespace engine::package {
// Lines written here with `log::info(...)` and the other levels carry the tag "package".
using log = engine::log::Module<"package">;
}  // namespace engine::package
