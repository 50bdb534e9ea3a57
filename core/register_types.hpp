#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace core {

// Registers the app core's component types (DataManager, WWWHelper, ParentalGate).
void register_types(engine::TypeRegistry& registry);

}  // namespace core
