#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace engine::input {

// Registers "Collider2D", "BoxCollider2D" and "CircleCollider2D".
void register_types(engine::TypeRegistry& registry);

}  // namespace engine::input
