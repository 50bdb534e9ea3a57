#include "games/registered_games.hpp"

#define GAME(nn, article) extern const GameDescriptor vemo_b_kor_game_##nn;
#include "games/game_list.inc"
#undef GAME

const std::vector<const GameDescriptor*>& RegisteredGames() {
  static const std::vector<const GameDescriptor*> games = {
#define GAME(nn, article) &vemo_b_kor_game_##nn,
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
