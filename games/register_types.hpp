#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace games {

// Registers every volume game of games/game_list.inc (each game's own registration).
void register_types(engine::TypeRegistry& registry);

}  // namespace games
