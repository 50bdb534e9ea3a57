#include "games/game_06/game_06_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_06_ObjectManager>(reg, vemo_b_kor_game_06);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_06{
    .volume = 6,
    .narrations = 2,
    .ownSounds =
        {
            {"Appear", "Fx_Appear"},
            {"Fx_Elephant", "Fx_Elephant"},
            {"Fx_01", "Fx_06_01"},
            {"Fx_01_1", "Fx_06_01_1"},
            {"Fx_02", "Fx_06_02"},
            {"Fx_02_1", "Fx_06_02_1"},
            {"Fx_03", "Fx_06_03"},
            {"Fx_03_1", "Fx_06_03_1"},
            {"Fx_04", "Fx_06_04"},
            {"Fx_04_1", "Fx_06_04_1"},
            {"Fx_05", "Fx_06_05"},
            {"Fx_05_1", "Fx_06_05_1"},
            {"Fx_06", "Fx_06_06"},
            {"Fx_06_1", "Fx_06_06_1"},
        },
    .registerTypes = register_types,
};
