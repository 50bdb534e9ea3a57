#include "games/game_11/game_11_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_11_ObjectManager>(reg, vemo_b_kor_game_11);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_11{
    .volume = 11,
    .narrations = 1,
    .ownSounds =
        {
            {"Fx_ObjectAppear", "Fx_ObjectAppear"},
        },
    .registerTypes = register_types,
};
