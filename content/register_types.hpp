#pragma once
// content: the volumes' content packages: service lists, downloads, checks, staged folders,
// package info files and book states. Depends on the engine, core/ and audio/.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace content {

// Registers the package downloaders, the container loader, the shelf's book states and their helpers.
void register_types(engine::TypeRegistry& registry);

}  // namespace content
