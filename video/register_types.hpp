#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace video {

// Registers the video player control, the intro and book video scenes and their sound toggle.
void register_types(engine::TypeRegistry& registry);

}  // namespace video
