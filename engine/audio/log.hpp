#pragma once
#include "engine/core/log.hpp"

namespace engine::audio {
// Lines written here with `log::info(...)` and the other levels carry the tag "audio".
using log = engine::log::Module<"audio">;
}  // namespace engine::audio
