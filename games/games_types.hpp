#pragma once
#include "engine/core/registry.hpp"

void register_game_01_types(engine::TypeRegistry& reg);
void register_game_05_types(engine::TypeRegistry& reg);
void register_game_09_types(engine::TypeRegistry& reg);

// Registers the framework and every volume game for scene data and automation (once).
void register_games_types();
