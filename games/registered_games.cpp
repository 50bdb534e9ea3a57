/*
 * Builds the game list by including games/game_list.inc twice with different GAME macros: first to
 * declare the descriptors, then to collect their addresses.
 */
#include "games/registered_games.hpp"

#include "games/game_template/game_NN_game.hpp"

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

const GameDescriptor& TemplateGame() { return vemo_b_kor_game_NN; }

const GameDescriptor* FindGame(int volume) {
  // Tested first because the template is reached through TemplateGame, not the list.
  if (volume == kTemplateVolume) return &TemplateGame();
  for (const GameDescriptor* game : RegisteredGames())
    if (game->volume == volume) return game;
  return nullptr;
}
