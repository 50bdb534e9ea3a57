#pragma once
#include <vector>

#include "game/game_descriptor.hpp"

// Every volume game of games/game_list.inc, in volume order.
const std::vector<const GameDescriptor*>& RegisteredGames();

// The template game (games/game_template): registered and built like a volume's game, never
// on the shelf.
const GameDescriptor& TemplateGame();

// The game of `volume` (kTemplateVolume: the template), or null.
const GameDescriptor* FindGame(int volume);
