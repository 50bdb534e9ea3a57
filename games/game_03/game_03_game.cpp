#include "games/game_03/game_03_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_03_ObjectManager>(reg, vemo_b_kor_game_03);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_03{
    .volume = 3,
    .narrations = 2,
    .ownSounds =
        {
            {"Fx_VirusDeath0", "Fx_VirusDeath0"},
            {"Fx_VirusDeath1", "Fx_VirusDeath1"},
            {"Fx_VirusLaugh", "Fx_VirusLaugh"},
            {"Fx_Brush", "Fx_Brush"},
        },
    .registerTypes = register_types,
};
