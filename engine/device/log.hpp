#pragma once
#include "engine/core/log.hpp"

namespace engine::device {
// Lines written here with `log::info(...)` and the other levels carry the tag "device".
using log = engine::log::Module<"device">;
}  // namespace engine::device
