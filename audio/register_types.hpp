#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace audio {

// Registers AudioList, Audio_Controller, AudioManager and CaptionView.
void register_types(engine::TypeRegistry& registry);

}  // namespace audio
