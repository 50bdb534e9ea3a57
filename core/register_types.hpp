#pragma once
// core: the app state (DataManager: progress, settings, service replies), navigation and scene
// names, the parental gate, mute and number helpers. Depends on the engine and audio/.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace core {

// Registers the app core's component types (DataManager, WWWHelper, ParentalGate).
void register_types(engine::TypeRegistry& registry);

}  // namespace core
