#pragma once
// games: each volume's game in games/game_NN, built on the framework in game/.
// Depends on the engine, core/, audio/ and game/.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace games {

// Registers every volume game of games/game_list.inc and the template (each game's own registration).
void register_types(engine::TypeRegistry& registry);

}  // namespace games
