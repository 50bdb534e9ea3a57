/*
 * Hands one registry to each listed game that has a registration function, then to the template.
 */
#include "games/register_types.hpp"

#include "engine/core/registry.hpp"
#include "games/registered_games.hpp"

namespace games {

void register_types(engine::TypeRegistry& registry) {
  for (const GameDescriptor* game : RegisteredGames())
    if (game->registerTypes) game->registerTypes(registry);
  TemplateGame().registerTypes(registry);
}

}  // namespace games
