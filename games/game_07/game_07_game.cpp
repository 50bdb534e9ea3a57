/*
 * Connects volume 7 to the engine by publishing the members of its two pages and a marker
 * component under string names. It also defines the descriptor with the volume's sound keys. The
 * descriptor carries `register_types`, so registration happens when that function is called.
 */
#include "games/game_07/game_07_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_07/game_07_manager.hpp"
#include "games/game_07/game_07_p01.hpp"
#include "games/game_07/game_07_p02.hpp"

namespace {

// The manager type is tied to this volume's descriptor, and each page is registered with the name
// of its base class.
void register_types(engine::TypeRegistry& registry) {
  RegisterVolumeManager<vemo_b_kor_game_07_ObjectManager>(registry, vemo_b_kor_game_07);
  using P01 = vemo_b_kor_game_07_p01;
  using P02 = vemo_b_kor_game_07_p02;
  registry.add<P01>("vemo_b_kor_game_07_p01", kWordTitlePage)
      .field("m_Face", &P01::m_Face)
      .field("m_IsInit", &P01::m_IsInit);
  registry.add<P02>("vemo_b_kor_game_07_p02", "vemo_b_kor_game_page_origin02")
      .field("m_iLimitStage", &P02::m_iLimitStage)
      .field("m_iStage", &P02::m_iStage)
      .field("m_iLen", &P02::m_iLen)
      .field("m_ResetBtn", &P02::m_ResetBtn)
      .field("m_SelectBtn", &P02::m_SelectBtn)
      .field("m_NextBtn", &P02::m_NextBtn)
      .field("m_CompleteBtn", &P02::m_CompleteBtn)
      .field("m_SelectIndex", &P02::m_SelectIndex)
      .field("m_Body", &P02::m_Body)
      .field("m_DefaultBody", &P02::m_DefaultBody)
      .field("m_BodySprite", &P02::m_BodySprite)
      .field("m_Hair", &P02::m_Hair)
      .field("m_HairSprite", &P02::m_HairSprite)
      .field("m_FaceObj", &P02::m_FaceObj)
      .field("m_DefaultFaceObj", &P02::m_DefaultFaceObj)
      .field("m_GuideHand", &P02::m_GuideHand)
      .field("m_Guide", &P02::m_Guide)
      .field("m_CompleteSound", &P02::m_CompleteSound)
      .field("m_IsFinish", &P02::m_IsFinish)
      .field("m_IsInit", &P02::m_IsInit)
      .field("m_IsTouch", &P02::m_IsTouch)
      .method("OnEvent", &P02::OnEvent)
      .method("MoveNextStage", &P02::MoveNextStage)
      .method("MovePrevStage", &P02::MovePrevStage)
      .method("ResetGame", &P02::ResetGame)
      .method("ResetPage", &P02::ResetPage)
      .method("SetStage", &P02::SetStage)
      .method("ShowEndingPopup", &P02::ShowEndingPopup)
      .method("ForceShowEndPopup", &P02::ForceShowEndPopup)
      .method("ShowNoticeEffect", &P02::ShowNoticeEffect)
      .method("Initialize", &P02::Initialize)
      .method("Clip_Callback", &P02::Clip_Callback);
  // Registered without fields or methods, since the type only has to be known by name.
  registry.add<vemo_b_kor_game_07_manager>("vemo_b_kor_game_07_manager");
}

}  // namespace

// The three narrations match the game page's stages, which ask for "Nar_01" to "Nar_03". The
// "Nar_04_" keys end in the index of the chosen face, so choosing face 2 plays "Nar_07_04_2" at
// the ending. Adding a face therefore also calls for another key here.
const GameDescriptor vemo_b_kor_game_07{
    .volume = 7,
    .narrations = 3,
    .ownSounds =
        {
            {"Fx_Pop", "Fx_Pop"},
            {"Nar_04_0", "Nar_07_04_0"},
            {"Nar_04_1", "Nar_07_04_1"},
            {"Nar_04_2", "Nar_07_04_2"},
            {"Nar_04_3", "Nar_07_04_3"},
        },
    .registerTypes = register_types,
};
