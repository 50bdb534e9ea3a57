/*
 * Builds the game table by including game_list.inc twice, first to declare the descriptors and
 * then to take their addresses. Lookup and type registration both walk that table.
 */
#include "games/games_types.hpp"

#include "game/game_types.hpp"

#define GAME(descriptor) extern const GameDescriptor descriptor;
#include "games/game_list.inc"
#undef GAME

const std::vector<const GameDescriptor*>& RegisteredGames() {
  static const std::vector<const GameDescriptor*> games = {
#define GAME(descriptor) &descriptor,
#include "games/game_list.inc"
#undef GAME
  };
  return games;
}

const GameDescriptor* FindGame(int volume) {
  for (const GameDescriptor* game : RegisteredGames())
    if (game->volume == volume) return game;
  return nullptr;
}

void register_games_types() {
  static bool done = false;
  if (done) return;
  // Set before registering, so a nested call returns at once too.
  done = true;
  register_game_framework_types();
  auto& reg = engine::TypeRegistry::global();
  for (const GameDescriptor* game : RegisteredGames())
    if (game->registerTypes) game->registerTypes(reg);
}
