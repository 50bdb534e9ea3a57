#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace shell {

// Registers the shell scenes' component types.
void register_types(engine::TypeRegistry& registry);

}  // namespace shell
