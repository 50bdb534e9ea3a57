#pragma once
// video: the intro and the video scenes (MediaPlayerCtrl on engine/video) with their sound
// toggle. Depends on the engine, core/ and audio/.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace video {

// Registers the video player control, the intro and book video scenes and their sound toggle.
void register_types(engine::TypeRegistry& registry);

}  // namespace video
