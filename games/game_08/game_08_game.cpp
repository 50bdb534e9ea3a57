#include "games/game_08/game_08_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_08_ObjectManager>(reg, vemo_b_kor_game_08);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_08{
    .volume = 8,
    .narrations = 7,
    .ownSounds =
        {
            {"Fx_FamilyLaugh", "Fx_FamilyLaugh"},
        },
    .registerTypes = register_types,
};
