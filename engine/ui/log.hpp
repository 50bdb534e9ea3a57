#pragma once
#include "engine/core/log.hpp"

namespace engine::ui {
// Lines written here with `log::info(...)` and the other levels carry the tag "ui".
using log = engine::log::Module<"ui">;
}  // namespace engine::ui
