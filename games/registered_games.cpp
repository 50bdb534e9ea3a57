/*
 * Expands the game list twice, into extern declarations and then into a static table of their
 * addresses, which FindGame searches for the first matching volume.
 */
#include "games/registered_games.hpp"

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
