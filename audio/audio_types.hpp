#pragma once
#include "engine/core/registry.hpp"

namespace app {

// Registers AudioList, Audio_Controller and AudioManager for scene data and automation.
void register_audio_types(engine::TypeRegistry& registry);

}  // namespace app
