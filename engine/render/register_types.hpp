#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace engine::render {

// Registers "Camera", "SpriteRenderer" and "LineRenderer".
void register_types(engine::TypeRegistry& registry);

}  // namespace engine::render
