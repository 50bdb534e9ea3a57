#pragma once
// audio: the app's sound table (AudioManager, AudioList), sound calls and what follows them,
// sound levels and captions. Depends on the engine.
namespace engine {
class TypeRegistry;
}  // namespace engine

namespace audio {

// Registers AudioList, Audio_Controller, AudioManager and CaptionView.
void register_types(engine::TypeRegistry& registry);

}  // namespace audio
