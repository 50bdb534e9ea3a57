#pragma once
#include "engine/core/registry.hpp"
#include "game/game_descriptor.hpp"

// Registers a volume's manager as "vemo_b_kor_game_<vv>_ObjectManager" on the
// base manager.
template <class Manager>
void RegisterVolumeManager(engine::TypeRegistry& registry, const GameDescriptor& game) {
  registry.add<Manager>(GameRootName(game) + "_ObjectManager", "vemo_b_kor_game_ObjectManager");
}
