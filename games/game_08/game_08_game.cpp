/*
 * Ties volume 8 to the engine: one descriptor holds its sound keys and a pointer to the function
 * that registers its manager, two pages and item. Callers reach that function through the
 * descriptor, so the function itself can stay private to this file. The strings are the names the
 * registry knows the types, fields and methods by, so they must match whatever refers to them.
 */
#include "games/game_08/game_08_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_08/game_08_item.hpp"
#include "games/game_08/game_08_p01.hpp"
#include "games/game_08/game_08_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  RegisterVolumeManager<vemo_b_kor_game_08_ObjectManager>(registry, vemo_b_kor_game_08);
  using P01 = vemo_b_kor_game_08_p01;
  using P02 = vemo_b_kor_game_08_p02;
  registry.add<P01>("vemo_b_kor_game_08_p01", kWordTitlePage)
      .method("PlayTitle", &P01::PlayTitle);
  // The name OnEvent is bound to the forwarder OnTouch: P02 also brings in the base's OnEvent with
  // a using declaration, so &P02::OnEvent would be an overload set, not one function.
  registry.add<P02>("vemo_b_kor_game_08_p02", kStageGamePage)
      .field("m_QuizTypeClip1", &P02::m_QuizTypeClip1)
      .field("m_QuizTypeClip2", &P02::m_QuizTypeClip2)
      .field("m_QuizTypeClip3", &P02::m_QuizTypeClip3)
      .field("m_iIndex", &P02::m_iIndex)
      .field("m_HandClip", &P02::m_HandClip)
      .field("m_GuideHand", &P02::m_GuideHand)
      .field("m_GuideEffect", &P02::m_GuideEffect)
      .field("m_iGuideIndex", &P02::m_iGuideIndex)
      .field("m_QuizType1", &P02::m_QuizType1)
      .field("m_QuizType2", &P02::m_QuizType2)
      .field("m_QuizType3", &P02::m_QuizType3)
      .field("m_FamilyCorrectClip", &P02::m_FamilyCorrectClip)
      .field("m_FamilyFace", &P02::m_FamilyFace)
      .field("m_FamilyFaceSprite", &P02::m_FamilyFaceSprite)
      .field("m_FamilyFaceOffSprite", &P02::m_FamilyFaceOffSprite)
      .field("m_Btns", &P02::m_Btns)
      .field("iRan", &P02::iRan)
      .field("m_List", &P02::m_List)
      .field("m_IsCorrect", &P02::m_IsCorrect)
      .field("m_StarClipList", &P02::m_StarClipList)
      .field("m_Bubble", &P02::m_Bubble)
      .field("_Index", &P02::_Index)
      .field("delayTime", &P02::delayTime)
      .field("iIndexList", &P02::iIndexList)
      .method("OnEvent", &P02::OnTouch)
      .method("SetStage", &P02::SetStage)
      .method("ShowGuide", &P02::ShowGuide)
      .method("HideEffect1", &P02::HideEffect1)
      .method("HideEffect2", &P02::HideEffect2)
      .method("HideEffect3", &P02::HideEffect3)
      .method("DelayEnding", &P02::DelayEnding)
      .method("Clip_Callback", &P02::Clip_Callback);
  registry.add<vemo_b_kor_game_08_Item>("vemo_b_kor_game_08_Item");
}

}  // namespace

// With the default quiz sets the game page asks for Nar_01 and Nar_02 to Nar_07, seven keys in
// all.
const GameDescriptor vemo_b_kor_game_08{
    .volume = 8,
    .narrations = 7,
    .ownSounds =
        {
            {"Fx_FamilyLaugh", "Fx_FamilyLaugh"},
        },
    .registerTypes = register_types,
};
