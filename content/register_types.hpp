#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace content {

// Registers the package downloaders, the container loader, the shelf's book states and their helpers.
void register_types(engine::TypeRegistry& registry);

}  // namespace content
