#include "games/game_02/game_02_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_02_ObjectManager>(reg, vemo_b_kor_game_02);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_02{
    .volume = 2,
    .narrations = 5,
    .ownSounds =
        {
            {"fx1_laugh", "fx1_laugh"},
            {"fx1_twinkle", "fx1_twinkle"},
            {"Fx_CompleteFocus", "Fx_CompleteFocus"},
            {"Fx_Sharara", "Fx_Sharara"},
            {"Fx_ClothesEffect", "Fx_ClothesEffect"},
        },
    .registerTypes = register_types,
};
