/*
 * Defines the template volume's descriptor and the registration function it points to, which adds
 * the page manager and both pages.
 */
#include "games/game_template/game_NN_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_template/game_NN_p01.hpp"
#include "games/game_template/game_NN_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  RegisterVolumeManager<vemo_b_kor_game_NN_ObjectManager>(registry, vemo_b_kor_game_NN);
  using P01 = vemo_b_kor_game_NN_p01;
  using P02 = vemo_b_kor_game_NN_p02;
  registry.add<P01>("vemo_b_kor_game_NN_p01", kWordTitlePage);
  // OnPicture is registered by name so that a picture's button in the scene data can call it.
  registry.add<P02>("vemo_b_kor_game_NN_p02", kStageGamePage).method("OnPicture", &P02::OnPicture);
}

}  // namespace

const GameDescriptor vemo_b_kor_game_NN{
    .volume = kTemplateVolume,
    .narrations = 1,
    .ownSounds = {},
    .registerTypes = register_types,
};
