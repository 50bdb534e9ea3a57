#pragma once
// letters: the letters corner, where a child hears the basic letters, builds syllables from them
// and traces them stroke by stroke; the Hangul arithmetic and stroke judging it stands on.
// Depends on the engine, core/ and audio/.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace letters {

// Registers the letters corner's component types.
void register_types(engine::TypeRegistry& registry);

}  // namespace letters
