#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace engine::ui {

// Registers the canvas, layout and UI component types (render and input register their own).
void register_types(engine::TypeRegistry& registry);

}  // namespace engine::ui
