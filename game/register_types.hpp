#pragma once
// game: the framework every game stands on: page bases, the object manager, dragging, sound
// calls, fireworks, touch and layout helpers. Depends on the engine, core/ and audio/.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the base page manager, the base pages and the interaction helpers.
void register_types(engine::TypeRegistry& registry);

}  // namespace game
