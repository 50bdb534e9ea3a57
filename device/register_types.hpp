#pragma once
// device: fitting the screen (camera aspect, anchors, scaling), screen shots and permission
// requests. Depends on the engine and core/.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace device {

// Registers the permission scene's, the screenshot's and the screen-fit component types.
void register_types(engine::TypeRegistry& registry);

}  // namespace device
