#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace engine::audio {

// Registers "AudioSource" (fields clip, playing, loop, volume, mute, position).
void register_types(engine::TypeRegistry& registry);

}  // namespace engine::audio
