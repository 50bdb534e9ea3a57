#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace engine::video {

// Registers "VideoPlayer".
void register_types(engine::TypeRegistry& registry);

}  // namespace engine::video
