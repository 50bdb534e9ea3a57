#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace engine::anim {

// Registers "ClipPlayer".
void register_types(engine::TypeRegistry& registry);

}  // namespace engine::anim
