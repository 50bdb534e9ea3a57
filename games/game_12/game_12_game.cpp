#include "games/game_12/game_12_game.hpp"

namespace {

void register_types(engine::TypeRegistry& reg) {
  RegisterVolumeManager<vemo_b_kor_game_12_ObjectManager>(reg, vemo_b_kor_game_12);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_12{
    .volume = 12,
    .narrations = 1,
    .ownSounds =
        {
            {"Fx_ImageDrop", "Fx_ImageDrop"},
            {"Fx_CarEngine", "Fx_CarEngine"},
            {"Fx_DragIn", "Fx_DragIn"},
            {"Fx_DragOut", "Fx_DragOut"},
        },
    .registerTypes = register_types,
};
