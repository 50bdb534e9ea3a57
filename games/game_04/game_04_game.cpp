/*
 * Describes volume 4, the colouring game, and fills the type registry for it. The descriptor at
 * the end carries the volume number, the narration count, the volume's own sounds and a pointer to
 * register_types. When that function is called with a registry, it adds the volume manager, the
 * pages and the parts of a picture, pairing the listed fields and methods with name strings.
 */
#include "games/game_04/game_04_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_04/game_04_brush_item.hpp"
#include "games/game_04/game_04_extra_pages.hpp"
#include "games/game_04/game_04_item.hpp"
#include "games/game_04/game_04_p01.hpp"
#include "games/game_04/game_04_p02.hpp"
#include "games/game_04/game_04_region.hpp"

namespace {

// The registered names are plain strings, separate from the member pointers beside them, so
// renaming a C++ member does not change the name it is registered under.
void register_types(engine::TypeRegistry& registry) {
  RegisterVolumeManager<vemo_b_kor_game_04_ObjectManager>(registry, vemo_b_kor_game_04);
  using P01 = vemo_b_kor_game_04_p01;
  using P02 = vemo_b_kor_game_04_p02;
  using Item = vemo_b_kor_game_04_Item;
  using Brush = vemo_b_kor_game_04_BrushItem;
  using Region = vemo_b_kor_game_04_Region;
  using P04 = vemo_b_kor_game_04_p04;
  // The second string names the base class of a page; the item, region and brush below derive
  // straight from engine::Component and give none.
  registry.add<P01>("vemo_b_kor_game_04_p01", "vemo_b_kor_game_page_origin01")
      .method("DelayShowTitleObj", &P01::DelayShowTitleObj);
  // Running state such as m_iMode and m_iCurrentStage is listed along with the scene references.
  // CanColour, BrushColor and OnRegionFilled are left out, as the picture calls them directly
  // through its master reference.
  registry.add<P02>("vemo_b_kor_game_04_p02", "vemo_b_kor_game_page_origin02")
      .field("m_IsInit", &P02::m_IsInit)
      .field("m_IsCompleteBtn", &P02::m_IsCompleteBtn)
      .field("m_iMode", &P02::m_iMode)
      .field("m_iBrushIndex", &P02::m_iBrushIndex)
      .field("m_PrevBtn", &P02::m_PrevBtn)
      .field("m_UIBackBtn", &P02::m_UIBackBtn)
      .field("m_BG", &P02::m_BG)
      .field("m_iCurrentStage", &P02::m_iCurrentStage)
      .field("m_SelectBG", &P02::m_SelectBG)
      .field("m_SelectImage", &P02::m_SelectImage)
      .field("m_SelectSprite", &P02::m_SelectSprite)
      .field("m_SelectClip", &P02::m_SelectClip)
      .field("m_SelectModeBtn", &P02::m_SelectModeBtn)
      .field("m_EffectYoyoSprite", &P02::m_EffectYoyoSprite)
      .field("m_LineImage", &P02::m_LineImage)
      .field("m_BGRenderer", &P02::m_BGRenderer)
      .field("m_BGSprite", &P02::m_BGSprite)
      .field("m_EffectMasterObj", &P02::m_EffectMasterObj)
      .field("m_ScreenShotCamera", &P02::m_ScreenShotCamera)
      .field("m_SelectPanel", &P02::m_SelectPanel)
      .field("m_ResultPanel", &P02::m_ResultPanel)
      .field("m_GameItem", &P02::m_GameItem)
      .field("m_Brushes", &P02::m_Brushes)
      .field("m_LadyBug", &P02::m_LadyBug)
      .field("m_Hat", &P02::m_Hat)
      .field("m_Butterfly", &P02::m_Butterfly)
      .field("m_Car", &P02::m_Car)
      .field("m_PalletLine", &P02::m_PalletLine)
      .field("m_PalletSprite", &P02::m_PalletSprite)
      .field("m_UIController", &P02::m_UIController)
      .field("m_SaveBtn", &P02::m_SaveBtn)
      .field("m_CompleteBtn", &P02::m_CompleteBtn)
      .field("m_UndoBtn", &P02::m_UndoBtn)
      .method("SelectMode", &P02::SelectMode)
      .method("SelectBrush", &P02::SelectBrush)
      .method("OnClickComplete", &P02::OnClickComplete)
      .method("MovePrevStage", &P02::MovePrevStage)
      .method("MoveNextStage", &P02::MoveNextStage)
      .method("ResetGame", &P02::ResetGame)
      .method("SetCurrentPage", &P02::SetCurrentPage)
      .method("GetBG", &P02::GetBG)
      .method("TwinkleEffect", &P02::TwinkleEffect)
      .method("UndoFill", &P02::UndoFill);
  // The undo history fills_ is private and not registered; Undo and Reset are the registered ways
  // to change it.
  registry.add<Item>("vemo_b_kor_game_04_Item")
      .field("m_Regions", &Item::m_Regions)
      .field("m_Finished", &Item::m_Finished)
      .field("m_IsFill", &Item::m_IsFill)
      .field("m_IsClickable", &Item::m_IsClickable)
      .field("m_iPattern", &Item::m_iPattern)
      .field("master", &Item::master)
      .method("SetColor", &Item::SetColor)
      .method("Undo", &Item::Undo)
      .method("Reset", &Item::Reset);
  // m_iColor is a brush index into the page's m_Brushes, with -1 for a blank region, and not a
  // colour value.
  registry.add<Region>("vemo_b_kor_game_04_Region")
      .field("m_Image", &Region::m_Image)
      .field("m_Finished", &Region::m_Finished)
      .field("m_iColor", &Region::m_iColor)
      .method("Clear", &Region::Clear);
  registry.add<Brush>("vemo_b_kor_game_04_BrushItem")
      .field("m_Color", &Brush::m_Color)
      .field("m_OriginPosition", &Brush::m_OriginPosition)
      .field("m_GoalPosition", &Brush::m_GoalPosition)
      .field("m_EffectClip", &Brush::m_EffectClip)
      .field("m_Mark", &Brush::m_Mark)
      .field("m_Btn", &Brush::m_Btn)
      .method("Reset", &Brush::Reset)
      .method("ForceOriginPos", &Brush::ForceOriginPos)
      .method("Show", &Brush::Show);
  registry.add<vemo_b_kor_game_04_p03>("vemo_b_kor_game_04_p03");
  registry.add<P04>("vemo_b_kor_game_04_p04")
      .field("m_BG", &P04::m_BG)
      .field("m_BGRenderer", &P04::m_BGRenderer)
      .field("m_BGSprite", &P04::m_BGSprite)
      .field("m_SelectBG", &P04::m_SelectBG)
      .field("m_ScreenShotCamera", &P04::m_ScreenShotCamera);
}

}  // namespace

// The header declares this object extern, which gives the const external linkage; a
// namespace-scope const is otherwise private to its own file. The same declaration lets
// register_types name the descriptor before this definition. The count of three covers Nar_01 to
// Nar_03, and the own sounds are effects the game page plays.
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
