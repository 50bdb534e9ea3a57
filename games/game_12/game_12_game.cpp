/*
 * Describes volume 12 as one constant descriptor holding its number, narration count, sound keys
 * and type registration. When the callback runs, it enters the page manager first, then the title
 * page, the game page and the car sticker, each with a name string. Fields and methods are given
 * as member pointers, so a removed member stops the build, while a changed string does not.
 */
#include "games/game_12/game_12_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_12/game_12_item.hpp"
#include "games/game_12/game_12_p01.hpp"
#include "games/game_12/game_12_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  // The manager is a template instance built on this volume's descriptor, so the type and the
  // descriptor passed beside it must belong to the same volume.
  RegisterVolumeManager<vemo_b_kor_game_12_ObjectManager>(registry, vemo_b_kor_game_12);
  using P01 = vemo_b_kor_game_12_p01;
  using P02 = vemo_b_kor_game_12_p02;
  using Item = vemo_b_kor_game_12_item;
  registry.add<P01>("vemo_b_kor_game_12_p01", kWordTitlePage);
  // ResetPage, ResetGame and ShowEndingPopup are entered beside the page's own events, so they too
  // can be reached by name.
  registry.add<P02>("vemo_b_kor_game_12_p02", "vemo_b_kor_game_page_origin02")
      .field("m_UICamera", &P02::m_UICamera)
      .field("m_ResetBtn", &P02::m_ResetBtn)
      .field("m_Items", &P02::m_Items)
      .field("m_BG", &P02::m_BG)
      .field("m_BGImage", &P02::m_BGImage)
      .field("m_CarSprite", &P02::m_CarSprite)
      .field("m_CarShadowSprite", &P02::m_CarShadowSprite)
      .field("m_CarSticker", &P02::m_CarSticker)
      .field("m_StickerArray", &P02::m_StickerArray)
      .field("m_IsScroll", &P02::m_IsScroll)
      .field("m_IsLock", &P02::m_IsLock)
      .field("m_iStack", &P02::m_iStack)
      .field("m_EffectObj", &P02::m_EffectObj)
      .field("m_EffectClip", &P02::m_EffectClip)
      .field("m_Box", &P02::m_Box)
      .field("m_IsGuideFlag", &P02::m_IsGuideFlag)
      .field("m_IsFlag", &P02::m_IsFlag)
      .method("OnEvent", &P02::OnEvent)
      .method("Wrong", &P02::Wrong)
      .method("ShowGuideEffect", &P02::ShowGuideEffect)
      .method("ResetPage", &P02::ResetPage)
      .method("ResetGame", &P02::ResetGame)
      .method("ShowEndingPopup", &P02::ShowEndingPopup)
      .method("Clip_Callback", &P02::Clip_Callback);
  // boxCollider2D, m_OriginPos and offset are inherited from the drag base and entered under the
  // sticker's own type. SetImage and the drag hooks have no entry: the first is called from C++
  // with its sprites, the others are protected overrides.
  registry.add<Item>("vemo_b_kor_game_12_item")
      .field("master", &Item::master)
      .field("boxCollider2D", &Item::boxCollider2D)
      .field("m_Index", &Item::m_Index)
      .field("m_Image", &Item::m_Image)
      .field("m_EmptySticker", &Item::m_EmptySticker)
      .field("m_StickerSprite", &Item::m_StickerSprite)
      .field("m_GuideObj", &Item::m_GuideObj)
      .field("m_OriginPos", &Item::m_OriginPos)
      .field("m_ChangePos", &Item::m_ChangePos)
      .field("m_GuideOriginPos", &Item::m_GuideOriginPos)
      .field("m_GuideGoalPos", &Item::m_GuideGoalPos)
      .field("m_IsFinish", &Item::m_IsFinish)
      .field("offset", &Item::offset)
      .field("m_iID", &Item::m_iID)
      .field("m_IsGuideShow", &Item::m_IsGuideShow)
      .method("ReturnOriginPosition", &Item::ReturnOriginPosition)
      .method("ShowGuide", &Item::ShowGuide)
      .method("HideGuide", &Item::HideGuide);
}

}  // namespace

// Designated initializers have to follow the order in which GameDescriptor declares its members,
// so a new entry goes in at its declared place. Both halves of each sound pair are the same here.
// The "fail" sound that a sticker plays on a refused drop is not among them.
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
