/*
 * Describes volume 11 as one constant descriptor. Its registerTypes callback enters the two pages,
 * the shape card and the target object in the engine's type registry, tying their fields and
 * methods to name strings. The callback also needs the descriptor itself, which works because the
 * header declares it ahead of the definition at the end.
 */
#include "games/game_11/game_11_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_11/game_11_drag_item.hpp"
#include "games/game_11/game_11_item.hpp"
#include "games/game_11/game_11_p01.hpp"
#include "games/game_11/game_11_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  RegisterVolumeManager<vemo_b_kor_game_11_ObjectManager>(registry, vemo_b_kor_game_11);
  using P01 = vemo_b_kor_game_11_p01;
  using P02 = vemo_b_kor_game_11_p02;
  using Card = vemo_b_kor_game_11_DragItem;
  using Item = vemo_b_kor_game_11_item;
  registry.add<P01>("vemo_b_kor_game_11_p01", kWordTitlePage);
  // The strings are separate from the C++ names: renaming a member still compiles and leaves its
  // registered name as it was. The listener ids and taskStarted_ have no entry, as the page fills
  // them at run time.
  registry.add<P02>("vemo_b_kor_game_11_p02", kStageGamePage)
      .field("m_CharacterClip", &P02::m_CharacterClip)
      .field("m_UICamera", &P02::m_UICamera)
      .field("m_iCorrectIndex", &P02::m_iCorrectIndex)
      .field("m_Items", &P02::m_Items)
      .field("m_DragItems", &P02::m_DragItems)
      .field("m_OriginPos", &P02::m_OriginPos)
      .field("m_BG", &P02::m_BG)
      .field("m_BGSprite", &P02::m_BGSprite)
      .field("m_ShapeSprite", &P02::m_ShapeSprite)
      .field("m_Effect", &P02::m_Effect)
      .field("m_EffectObj", &P02::m_EffectObj)
      .field("m_YoyoImage", &P02::m_YoyoImage)
      .field("m_YoyoSprite", &P02::m_YoyoSprite)
      .field("_Pos", &P02::_Pos)
      .method("OnClickEvent", &P02::OnClickEvent)
      .method("OnEndEvent", &P02::OnEndEvent)
      .method("SetStage", &P02::SetStage)
      .method("ReturnRandomIndex", &P02::ReturnRandomIndex)
      .method("StartBlink", &P02::StartBlink)
      .method("StopBlink", &P02::StopBlink)
      .method("Clip_Callback", &P02::Clip_Callback);
  // boxCollider2D, m_OriginPos, offset and m_IsCorrect are inherited members, entered under the
  // card's own type. SetImage has no entry; SetStage calls it directly.
  registry.add<Card>("vemo_b_kor_game_11_DragItem")
      .field("master", &Card::master)
      .field("boxCollider2D", &Card::boxCollider2D)
      .field("m_Image", &Card::m_Image)
      .field("m_OriginPos", &Card::m_OriginPos)
      .field("m_Btn", &Card::m_Btn)
      .field("offset", &Card::offset)
      .field("m_IsCorrect", &Card::m_IsCorrect)
      .method("ReturnOriginPosition", &Card::ReturnOriginPosition)
      .method("ResetTween", &Card::ResetTween);
  registry.add<Item>("vemo_b_kor_game_11_item")
      .field("m_Image", &Item::m_Image)
      .field("m_Sprite", &Item::m_Sprite)
      .field("m_Clip", &Item::m_Clip)
      .field("master", &Item::master)
      .field("m_IsFlag", &Item::m_IsFlag)
      .field("m_FocusImage", &Item::m_FocusImage)
      .method("Reset", &Item::Reset)
      .method("OnEvent", &Item::OnEvent)
      .method("EndEvent", &Item::EndEvent)
      .method("Clip_Callback", &Item::Clip_Callback);
}

}  // namespace

// A const at namespace scope is private to its file by default; the extern declaration in the
// header gives this one outside linkage. The page's Fx_ObjectAppear is listed here, but the "fail"
// sound it also plays is not.
const GameDescriptor vemo_b_kor_game_11{
    .volume = 11,
    .narrations = 1,
    .ownSounds =
        {
            {"Fx_ObjectAppear", "Fx_ObjectAppear"},
        },
    .registerTypes = register_types,
};
