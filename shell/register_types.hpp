#pragma once
// shell: home, the shelf of volumes, loading, the picture gallery, the parents' page, the back
// popup and the sound buttons. Depends on the engine, core/, audio/ and content/.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace shell {

// Registers the shell scenes' component types.
void register_types(engine::TypeRegistry& registry);

}  // namespace shell
