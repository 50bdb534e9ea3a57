#pragma once
#include <vector>

#include "game/game_descriptor.hpp"

// Every volume game of games/game_list.inc, in volume order.
const std::vector<const GameDescriptor*>& RegisteredGames();

// The game of `volume`, or null.
const GameDescriptor* FindGame(int volume);
