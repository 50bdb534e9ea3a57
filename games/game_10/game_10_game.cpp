/*
 * Describes volume 10 to the game framework: its sounds and the function that registers its types.
 * register_types binds string names to the members of the two pages, so a member renamed in the
 * class has to keep its string here for data that refers to it by name. The descriptor carries
 * that function as a pointer.
 */
#include "games/game_10/game_10_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_10/game_10_p01.hpp"
#include "games/game_10/game_10_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  RegisterVolumeManager<vemo_b_kor_game_10_ObjectManager>(registry, vemo_b_kor_game_10);
  using P01 = vemo_b_kor_game_10_p01;
  using P02 = vemo_b_kor_game_10_p02;
  registry.add<P01>("vemo_b_kor_game_10_p01", kWordTitlePage)
      .field("m_WordObj", &P01::m_WordObj);
  // OnEvent has two overloads in this class, and the cast picks the one that takes a button index.
  registry.add<P02>("vemo_b_kor_game_10_p02", kStageGamePage)
      .field("m_Door", &P02::m_Door)
      .field("m_iLimiteStage", &P02::m_iLimiteStage)
      .field("m_Pic", &P02::m_Pic)
      .field("m_PicOrigin", &P02::m_PicOrigin)
      .field("m_PicSprite", &P02::m_PicSprite)
      .field("m_Friend", &P02::m_Friend)
      .field("m_FriendSprite", &P02::m_FriendSprite)
      .field("m_BtnItem", &P02::m_BtnItem)
      .field("m_FriendButtonSprite", &P02::m_FriendButtonSprite)
      .field("m_HandImage", &P02::m_HandImage)
      .field("m_GuideImage", &P02::m_GuideImage)
      .field("m_OriginPos", &P02::m_OriginPos)
      .field("m_StickerPos", &P02::m_StickerPos)
      .field("m_StickerObj", &P02::m_StickerObj)
      .field("m_Yoyo", &P02::m_Yoyo)
      .field("m_EffectYoyoSprite", &P02::m_EffectYoyoSprite)
      .field("m_iCorrectIndex", &P02::m_iCorrectIndex)
      .method("OnEvent", static_cast<void (P02::*)(int)>(&P02::OnEvent))
      .method("ShowNoticeEffect", &P02::ShowNoticeEffect)
      .method("ReturnRandomIndex", &P02::ReturnRandomIndex)
      .method("SetStage", &P02::SetStage)
      .method("HideNoticeEffect", &P02::HideNoticeEffect)
      .method("Clip_Callback", &P02::Clip_Callback);
}

}  // namespace

// The header's extern declaration gives this const object external linkage. The game page builds
// some of these keys from numbers: stages 0 to 2 ask for "Fx_Knock1" to "Fx_Knock3", and the six
// animals for "Fx_AnimalRoar0" to "Fx_AnimalRoar5". More stages or animals need more entries.
const GameDescriptor vemo_b_kor_game_10{
    .volume = 10,
    .narrations = 2,
    .ownSounds =
        {
            {"Fx_DoorOpen", "Fx_DoorOpen"},
            {"Fx_Bell", "Fx_Bell"},
            {"Fx_Knock1", "Fx_Knock1"},
            {"Fx_Knock2", "Fx_Knock2"},
            {"Fx_Knock3", "Fx_Knock3"},
            {"Fx_AnimalRoar0", "Fx_AnimalRoar0"},
            {"Fx_AnimalRoar1", "Fx_AnimalRoar1"},
            {"Fx_AnimalRoar2", "Fx_AnimalRoar2"},
            {"Fx_AnimalRoar3", "Fx_AnimalRoar3"},
            {"Fx_AnimalRoar4", "Fx_AnimalRoar4"},
            {"Fx_AnimalRoar5", "Fx_AnimalRoar5"},
        },
    .registerTypes = register_types,
};
