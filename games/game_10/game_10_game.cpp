#include "games/game_10/game_10_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_10_ObjectManager>(reg, vemo_b_kor_game_10);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_10{
    .volume = 10,
    .narrations = 2,
    .ownSounds =
        {
            {"Fx_DoorOpen", "Fx_DoorOpen"},
            {"Fx_Bell", "Fx_Bell"},
            {"Fx_Knock1", "Fx_Knock1"},
            {"Fx_Knock2", "Fx_Knock2"},
            {"Fx_Knock3", "Fx_Knock3"},
            {"Fx_AnimalRoar0", "Fx_AnimalRoar0"},
            {"Fx_AnimalRoar1", "Fx_AnimalRoar1"},
            {"Fx_AnimalRoar2", "Fx_AnimalRoar2"},
            {"Fx_AnimalRoar3", "Fx_AnimalRoar3"},
            {"Fx_AnimalRoar4", "Fx_AnimalRoar4"},
            {"Fx_AnimalRoar5", "Fx_AnimalRoar5"},
        },
    .registerTypes = register_types,
};
