#pragma once
#include <vector>

#include "game/game_descriptor.hpp"

// Every volume game of games/game_list.inc, in volume order.
const std::vector<const GameDescriptor*>& RegisteredGames();

// The game of `volume`, or null.
const GameDescriptor* FindGame(int volume);

// Registers the framework and every volume game for scene data and automation
// (once).
void register_games_types();
