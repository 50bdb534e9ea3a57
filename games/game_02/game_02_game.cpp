/*
 * Describes volume 2 in the same form as its descriptor type asks: number, narration count, own
 * sound keys and a registration function reached through the descriptor. That function registers
 * the page manager, the shared game manager and the four pages, tying each class and its listed
 * members to string names. Member pointers are checked when this is built; the strings are not, so
 * a typing error in one shows only when the name is looked up.
 */
#include "games/game_02/game_02_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_02/game_02_manager.hpp"
#include "games/game_02/game_02_p01.hpp"
#include "games/game_02/game_02_p02.hpp"
#include "games/game_02/game_02_p03.hpp"
#include "games/game_02/game_02_p04.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  // The manager type is itself built on the descriptor passed beside it, so the two arguments have
  // to belong to the same volume.
  RegisterVolumeManager<vemo_b_kor_game_02_ObjectManager>(registry, vemo_b_kor_game_02);
  using M = vemo_b_kor_game_02_manager;
  using P01 = vemo_b_kor_game_02_p01;
  using P02 = vemo_b_kor_game_02_p02;
  using P03 = vemo_b_kor_game_02_p03;
  using P04 = vemo_b_kor_game_02_p04;
  // The mode and the selection are each registered twice, as a plain field and as a property.
  // Writing the iMode property goes through SetMode, while writing SelectIndex replaces the whole
  // list. SetIndex changes one slot and ignores indexes outside the list, so after a list of two
  // values is assigned, SetIndex(3, 1) has no effect.
  registry.add<M>("vemo_b_kor_game_02_manager")
      .field("audioList", &M::audioList)
      .field("audioCon", &M::audioCon)
      .field("m_Scale", &M::m_Scale)
      .field("m_iMode", &M::m_iMode)
      .field("m_SelectIndex", &M::m_SelectIndex)
      .property<int>("iMode", [](M& m) { return m.iMode(); }, [](M& m, int v) { m.SetMode(v); })
      .property<std::vector<int>>(
          "SelectIndex", [](M& m) { return m.SelectIndex(); }, [](M& m, std::vector<int> v) { m.m_SelectIndex = v; })
      .method("SetMode", &M::SetMode)
      .method("SetIndex", &M::SetIndex)
      .method("AllReset", &M::AllReset);
  // Adds no members under its own name; the title page only overrides activation and Initialize.
  registry.add<P01>("vemo_b_kor_game_02_p01", "vemo_b_kor_game_page_origin01");
  // The page's m_iMode is a separate copy of the manager's. SelectMode sets both, but writing this
  // field alone leaves the manager, which the pages share, unchanged. The fields f, m_value,
  // m_IsCheck and color hold the state of the frame fade, and ResetPage sets all of them except
  // m_value.
  registry.add<P02>("vemo_b_kor_game_02_p02", "GamePageCommon")
      .field("m_iMode", &P02::m_iMode)
      .field("m_Person", &P02::m_Person)
      .field("m_BoySprite", &P02::m_BoySprite)
      .field("m_GirlSprite", &P02::m_GirlSprite)
      .field("m_Frame", &P02::m_Frame)
      .field("f", &P02::f)
      .field("m_value", &P02::m_value)
      .field("m_IsCheck", &P02::m_IsCheck)
      .field("color", &P02::color)
      .method("SelectMode", &P02::SelectMode)
      .method("ResetPage", &P02::ResetPage);
  // Registered on the common page type, like the second and fourth pages; only the title page uses
  // the title base.
  registry.add<P03>("vemo_b_kor_game_02_p03", "GamePageCommon")
      .field("master", &P03::master)
      .field("m_Effect", &P03::m_Effect)
      .field("m_Person", &P03::m_Person)
      .field("m_GAFPerson", &P03::m_GAFPerson)
      .field("m_BoyEmpty", &P03::m_BoyEmpty)
      .field("m_GirlEmpty", &P03::m_GirlEmpty)
      .field("m_BoxBtn", &P03::m_BoxBtn)
      .field("m_TopBtn", &P03::m_TopBtn)
      .field("m_PantsBtn", &P03::m_PantsBtn)
      .field("m_ShoesBtn", &P03::m_ShoesBtn)
      .field("m_HatBtn", &P03::m_HatBtn)
      .field("m_CommonEmpty", &P03::m_CommonEmpty)
      .field("m_ClothesItem", &P03::m_ClothesItem)
      .field("m_ClothesTop", &P03::m_ClothesTop)
      .field("m_ClothesPants", &P03::m_ClothesPants)
      .field("m_ClothesShoes", &P03::m_ClothesShoes)
      .field("m_ClothesHat", &P03::m_ClothesHat)
      .field("m_iMaxStage", &P03::m_iMaxStage)
      .field("m_IsCheckInteractive", &P03::m_IsCheckInteractive)
      .field("m_iLimitTime", &P03::m_iLimitTime)
      .field("m_fTime", &P03::m_fTime)
      .field("m_IsInit", &P03::m_IsInit)
      .field("m_iStage", &P03::m_iStage)
      .field("m_iSelectIndex", &P03::m_iSelectIndex)
      .method("SelectClothes", &P03::SelectClothes)
      .method("NextMission", &P03::NextMission)
      .method("PrevMission", &P03::PrevMission)
      .method("ShowNoticeEffect", &P03::ShowNoticeEffect);
  // Names are kept letter for letter, unusual capitals included, as in "completePArticle_List".
  registry.add<P04>("vemo_b_kor_game_02_p04", "GamePageCommon")
      .field("m_GAFResultPerson", &P04::m_GAFResultPerson)
      .field("m_ResultTop", &P04::m_ResultTop)
      .field("m_ResultBottom", &P04::m_ResultBottom)
      .field("m_ResultShoes", &P04::m_ResultShoes)
      .field("m_ResultHat", &P04::m_ResultHat)
      .field("m_EndPopupBtns", &P04::m_EndPopupBtns)
      .field("m_EndPopup", &P04::m_EndPopup)
      .field("m_ResetBtn", &P04::m_ResetBtn)
      .field("m_Effect", &P04::m_Effect)
      .field("completeEffectParticle_Group", &P04::completeEffectParticle_Group)
      .field("completePArticle_List", &P04::completePArticle_List)
      .method("ResetGame", &P04::ResetGame)
      .method("ShowResult", &P04::ShowResult)
      .method("ShowCompleteParticle", &P04::ShowCompleteParticle)
      .method("HideCompleteParticle", &P04::HideCompleteParticle);
}

}  // namespace

// Both strings of each pair are the same here, unlike in volume 1. Keys such as "Nar_01" and
// "Nar_Good", which this volume also plays, are not among its own sounds.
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
