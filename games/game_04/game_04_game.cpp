#include "games/game_04/game_04_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_04_ObjectManager>(reg, vemo_b_kor_game_04);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_04{
    .volume = 4,
    .narrations = 3,
    .ownSounds =
        {
            {"Fx_CompleteFocus", "Fx_CompleteFocus"},
            {"Fx_Paint", "Fx_Paint"},
            {"Fx_Sharara", "Fx_Sharara"},
        },
    .registerTypes = register_types,
};
