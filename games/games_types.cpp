#include "games/games_types.hpp"

#include "game/game_types.hpp"

void register_games_types() {
  static bool done = false;
  if (done) return;
  done = true;
  register_game_framework_types();
  auto& reg = engine::TypeRegistry::global();
  register_game_01_types(reg);
  register_game_05_types(reg);
  register_game_09_types(reg);
}
