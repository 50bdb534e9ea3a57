#include "games/game_07/game_07_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_07_ObjectManager>(reg, vemo_b_kor_game_07);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_07{
    .volume = 7,
    .narrations = 3,
    .ownSounds =
        {
            {"Fx_Pop", "Fx_Pop"},
            {"Nar_04_0", "Nar_07_04_0"},
            {"Nar_04_1", "Nar_07_04_1"},
            {"Nar_04_2", "Nar_07_04_2"},
            {"Nar_04_3", "Nar_07_04_3"},
        },
    .registerTypes = register_types,
};
