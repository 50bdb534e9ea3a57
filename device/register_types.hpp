#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace device {

// Registers the permission scene's, the screenshot's and the screen-fit component types.
void register_types(engine::TypeRegistry& registry);

}  // namespace device
