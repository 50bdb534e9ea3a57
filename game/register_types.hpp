#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the base page manager, the base pages and the interaction helpers.
void register_types(engine::TypeRegistry& registry);

}  // namespace game
