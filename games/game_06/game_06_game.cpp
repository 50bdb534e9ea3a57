/*
 * Describes this volume to the engine. The descriptor holds its number, its narration count and a
 * table from the short sound keys to the volume's sound names, and it points to register_types,
 * which enters the page manager, both pages and the answer card with their fields and methods
 * under string names.
 */
#include "games/game_06/game_06_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_06/game_06_item.hpp"
#include "games/game_06/game_06_p01.hpp"
#include "games/game_06/game_06_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  // The descriptor is defined further down, but the header declares it extern, so it can already
  // be named here.
  RegisterVolumeManager<vemo_b_kor_game_06_ObjectManager>(registry, vemo_b_kor_game_06);
  using P01 = vemo_b_kor_game_06_p01;
  using P02 = vemo_b_kor_game_06_p02;
  using Item = vemo_b_kor_game_06_Item;
  // PlayTitle is not declared in the page itself; the pointer reaches the one inherited from
  // WordTitlePage.
  registry.add<P01>("vemo_b_kor_game_06_p01", kWordTitlePage)
      .method("PlayTitle", &P01::PlayTitle);
  // The strings are separate from the C++ names, so renaming a member leaves its registered name
  // as it was. ShowNoticeEffect is an empty override on this page, so calling it does nothing.
  registry.add<P02>("vemo_b_kor_game_06_p02", kStageGamePage)
      .field("m_iLimitStage", &P02::m_iLimitStage)
      .field("m_MagnifyingLens", &P02::m_MagnifyingLens)
      .field("m_AnimalImage", &P02::m_AnimalImage)
      .field("m_MonkeyImage", &P02::m_MonkeyImage)
      .field("m_AnimalSprite", &P02::m_AnimalSprite)
      .field("m_SelectScene", &P02::m_SelectScene)
      .field("m_Items", &P02::m_Items)
      .field("m_BG", &P02::m_BG)
      .field("m_BGSprite", &P02::m_BGSprite)
      .field("m_MagnifyingLensInSelectScene", &P02::m_MagnifyingLensInSelectScene)
      .field("m_MagnifyingLensInSelectSceneSprite", &P02::m_MagnifyingLensInSelectSceneSprite)
      .field("m_BlinkFlag", &P02::m_BlinkFlag)
      .field("m_IsBlink", &P02::m_IsBlink)
      .field("m_fBlinkTime", &P02::m_fBlinkTime)
      .field("m_yoyoSprite", &P02::m_yoyoSprite)
      .field("m_iWrongIndex", &P02::m_iWrongIndex)
      .field("m_iCorrectIndex", &P02::m_iCorrectIndex)
      .method("CallRoar", &P02::CallRoar)
      .method("ChangeScene", &P02::ChangeScene)
      .method("ResetEffect", &P02::ResetEffect)
      .method("ReBlink", &P02::ReBlink)
      .method("ShowNoticeEffect", &P02::ShowNoticeEffect);
  registry.add<Item>("vemo_b_kor_game_06_Item")
      .field("m_BG", &Item::m_BG)
      .field("m_BGSprite", &Item::m_BGSprite)
      .field("m_Animal", &Item::m_Animal)
      .field("m_Clip", &Item::m_Clip)
      .field("master", &Item::master)
      .field("m_Btn", &Item::m_Btn)
      .field("m_Index", &Item::m_Index)
      .field("m_IsCorrectFlag", &Item::m_IsCorrectFlag)
      .method("Setting", &Item::Setting)
      .method("ActiveBtn", &Item::ActiveBtn)
      .method("UnActiveBtn", &Item::UnActiveBtn)
      .method("CheckAnswer", &Item::CheckAnswer)
      .method("CorrectAction", &Item::CorrectAction)
      .method("WrongAction", &Item::WrongAction)
      .method("Restore", &Item::Restore)
      .method("Empty", &Item::Empty)
      .method("CancelBlink", &Item::CancelBlink);
}

}  // namespace

// The numbered keys must match what animal_key builds from a zero-based animal: animal 3 asks for
// Fx_04 and Fx_04_1, which lead to Fx_06_04 and Fx_06_04_1. Designated initializers must keep the
// order in which the struct declares its members.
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
