/*
 * Ties volume 9 to the engine. The descriptor carries the sound keys and a pointer to
 * register_types, which adds the volume's manager, its two pages and the card item to the registry
 * under fixed string names; the pages also name their base type there.
 */
#include "games/game_09/game_09_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_09/game_09_item.hpp"
#include "games/game_09/game_09_p01.hpp"
#include "games/game_09/game_09_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  RegisterVolumeManager<vemo_b_kor_game_09_ObjectManager>(registry, vemo_b_kor_game_09);
  using P01 = vemo_b_kor_game_09_p01;
  using P02 = vemo_b_kor_game_09_p02;
  using Item = vemo_b_kor_game_09_item;
  registry.add<P01>("vemo_b_kor_game_09_p01", "vemo_b_kor_game_page_origin01").method("Initialize", &P01::Initialize);
  registry.add<P02>("vemo_b_kor_game_09_p02", "vemo_b_kor_game_page_origin02")
      .field("m_CharacterClip", &P02::m_CharacterClip)
      .field("m_iStage", &P02::m_iStage)
      .field("m_ResetBtn", &P02::m_ResetBtn)
      .field("m_Items", &P02::m_Items)
      .field("m_WordImage", &P02::m_WordImage)
      .field("m_WordSprites", &P02::m_WordSprites)
      .method("OnEvent", &P02::OnEvent)
      .method("ResetGame", &P02::ResetGame)
      .method("ResetPage", &P02::ResetPage)
      .method("ShowEndingPopup", &P02::ShowEndingPopup)
      .method("Clip_Callback", &P02::Clip_Callback);
  // The item's own code never assigns master, boxCollider2D or m_yoyo, so they have to be set from
  // outside.
  registry.add<Item>("vemo_b_kor_game_09_item")
      .field("master", &Item::master)
      .field("boxCollider2D", &Item::boxCollider2D)
      .field("m_Name", &Item::m_Name)
      .field("m_OriginPos", &Item::m_OriginPos)
      .field("m_yoyo", &Item::m_yoyo)
      .field("m_iIndex", &Item::m_iIndex)
      .method("OnEvent", &Item::OnEvent)
      .method("ReturnOriginPosition", &Item::ReturnOriginPosition)
      .method("EffectReset", &Item::EffectReset);
}

}  // namespace

// The game page asks for Nar_01 as the task and Nar_02 to Nar_05 for cards 0 to 3, five keys in
// all.
const GameDescriptor vemo_b_kor_game_09{
    .volume = 9,
    .narrations = 5,
    .ownSounds =
        {
            {"Fx_Pop", "Fx_Pop"},
        },
    .registerTypes = register_types,
};
