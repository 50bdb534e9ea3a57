/*
 * Describes volume 1 as one constant: its number, its narration count, its own sound keys and the
 * function that registers its types. Nothing is registered until that function is called through
 * the descriptor. It then ties the page and item classes and their members to string names.
 */
#include "games/game_01/game_01_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_01/game_01_item.hpp"
#include "games/game_01/game_01_p01.hpp"
#include "games/game_01/game_01_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  // The descriptor is used here ahead of its definition below, which works because the header
  // declares it.
  RegisterVolumeManager<vemo_b_kor_game_01_ObjectManager>(registry, vemo_b_kor_game_01);
  using P01 = vemo_b_kor_game_01_p01;
  using P02 = vemo_b_kor_game_01_p02;
  using Item = vemo_b_kor_game_01_Item;
  // The second string is the name of the type this page is registered on.
  registry.add<P01>("vemo_b_kor_game_01_p01", "vemo_b_kor_game_page_origin01")
      .field("m_TitleObjs", &P01::m_TitleObjs)
      .field("m_TwinkleText", &P01::m_TwinkleText)
      .field("m_Character", &P01::m_Character)
      .method("DelayShowTitleObj", &P01::DelayShowTitleObj);
  // Each string repeats the member's spelling. Renaming a member stops the build here, while a
  // changed string still compiles and only alters the name it is found by.
  registry.add<P02>("vemo_b_kor_game_01_p02", kStageGamePage)
      .field("m_UICamera", &P02::m_UICamera)
      .field("m_BoxUI", &P02::m_BoxUI)
      .field("m_Frames", &P02::m_Frames)
      .field("m_FocusEffect", &P02::m_FocusEffect)
      .field("m_CorrectImage", &P02::m_CorrectImage)
      .field("m_WrongImage", &P02::m_WrongImage)
      .field("m_Item", &P02::m_Item)
      .field("yoYo", &P02::yoYo)
      .field("m_EffectSprites", &P02::m_EffectSprites)
      .field("m_AnimalClip", &P02::m_AnimalClip)
      .field("m_Boxs", &P02::m_Boxs)
      .field("m_CorrectImages", &P02::m_CorrectImages)
      .field("m_RabbitFrameState", &P02::m_RabbitFrameState)
      .field("m_BearFrameState", &P02::m_BearFrameState)
      .field("m_ElephantFrameState", &P02::m_ElephantFrameState)
      .field("m_WrongEars", &P02::m_WrongEars)
      .field("m_WrongEyes", &P02::m_WrongEyes)
      .field("m_WrongNoses", &P02::m_WrongNoses)
      .field("m_iCorrectIndex", &P02::m_iCorrectIndex)
      .method("ResetEffect", &P02::ResetEffect);
  // No base name is given, so inherited members such as m_OriginPos and m_IsCorrect are registered
  // here along with the item's own.
  registry.add<Item>("vemo_b_kor_game_01_Item")
      .field("master", &Item::master)
      .field("boxCollider2D", &Item::boxCollider2D)
      .field("m_OriginPos", &Item::m_OriginPos)
      .field("offset", &Item::offset)
      .field("scrSpace", &Item::scrSpace)
      .field("m_btn", &Item::m_btn)
      .field("m_IsCorrect", &Item::m_IsCorrect)
      .field("effectYoyo", &Item::effectYoyo)
      .method("SetAnswer", &Item::SetAnswer)
      .method("UnActive", &Item::UnActive)
      .method("CheckAnswer", &Item::CheckAnswer);
}

}  // namespace

// The extern declaration in the header gives this constant external linkage, so every file that
// names the manager type means the same object.
const GameDescriptor vemo_b_kor_game_01{
    .volume = 1,
    .narrations = 1,
    .ownSounds =
        {
            {"fx1_twinkle", "Fx_Twinkle"},
            {"Nar_Title_02", "Nar_Title_01_02"},
        },
    .registerTypes = register_types,
};
