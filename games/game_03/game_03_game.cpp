/*
 * Describes volume 3 of the games and registers its types under string names. The descriptor at
 * the end carries the sound keys and a pointer to register_types; that function adds the volume's
 * manager, the title page, the brushing page and the virus spot, with the fields, properties and
 * methods that can be reached by name. The manager is a template instance tied to the same
 * descriptor, so the two refer to each other.
 */
#include "games/game_03/game_03_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_03/game_03_enemy.hpp"
#include "games/game_03/game_03_p01.hpp"
#include "games/game_03/game_03_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  // The descriptor can be named here, ahead of its definition below, because the header declares
  // it extern.
  RegisterVolumeManager<vemo_b_kor_game_03_ObjectManager>(registry, vemo_b_kor_game_03);
  using P01 = vemo_b_kor_game_03_p01;
  using P02 = vemo_b_kor_game_03_p02;
  using E = vemo_b_kor_game_03_enemy;
  // The second string names the C++ base class, so it has to change together with the base in the
  // page's header.
  registry.add<P01>("vemo_b_kor_game_03_p01", "vemo_b_kor_game_page_origin01");
  // The strings are independent of the C++ names: renaming a member does not rename its key. The
  // IsGuide property and the m_IsGuide field reach the same bool, and writing either one shows or
  // hides no guide.
  registry.add<P02>("vemo_b_kor_game_03_p02", "vemo_b_kor_game_page_origin02")
      .field("m_fBarTime", &P02::m_fBarTime)
      .field("m_fBarMaxTime", &P02::m_fBarMaxTime)
      .field("maxDistance", &P02::maxDistance)
      .field("m_Girl", &P02::m_Girl)
      .field("m_GirlBody", &P02::m_GirlBody)
      .field("camera", &P02::camera)
      .field("m_ResetBtn", &P02::m_ResetBtn)
      .field("m_IsShowInteractive", &P02::m_IsShowInteractive)
      .field("m_Slider", &P02::m_Slider)
      .field("m_Enemy", &P02::m_Enemy)
      .field("m_iIndex", &P02::m_iIndex)
      .field("m_IsInit", &P02::m_IsInit)
      .field("m_IsFirstTouch", &P02::m_IsFirstTouch)
      .field("m_iLife", &P02::m_iLife)
      .field("m_IsCheck", &P02::m_IsCheck)
      .field("m_CheckList", &P02::m_CheckList)
      .field("m_IsGuide", &P02::m_IsGuide)
      .property<bool>("IsGuide", [](P02& p) { return p.IsGuide(); }, [](P02& p, bool v) { p.m_IsGuide = v; })
      .method("ResetGame", &P02::ResetGame)
      .method("AppearVirus", &P02::AppearVirus)
      .method("GameEnd", &P02::GameEnd)
      .method("ShowEndingPopup", &P02::ShowEndingPopup)
      .method("ShowNoticeEffect", &P02::ShowNoticeEffect)
      .method("HideBrush", &P02::HideBrush);
  // No base name is given, as the spot derives directly from the engine's component class. Setting
  // the IsShow property changes only the flag; the Show method also starts the wobble, the clip
  // and the tap area.
  registry.add<E>("vemo_b_kor_game_03_enemy")
      .field("m_IsTop", &E::m_IsTop)
      .field("m_iIndex", &E::m_iIndex)
      .field("m_EnemyIndex", &E::m_EnemyIndex)
      .field("m_Parent", &E::m_Parent)
      .field("m_Clips", &E::m_Clips)
      .field("m_TopClip", &E::m_TopClip)
      .field("m_DeathClip", &E::m_DeathClip)
      .field("coliider2D", &E::coliider2D)
      .field("m_InteractiveGuide", &E::m_InteractiveGuide)
      .field("m_Blink", &E::m_Blink)
      .field("m_iCount", &E::m_iCount)
      .field("m_OriginBrushPos", &E::m_OriginBrushPos)
      .field("m_Brush", &E::m_Brush)
      .field("m_BrushPos", &E::m_BrushPos)
      .field("m_iBrushIndex", &E::m_iBrushIndex)
      .field("m_StarClip", &E::m_StarClip)
      .field("m_Scale", &E::m_Scale)
      .field("m_VirusOriginPos", &E::m_VirusOriginPos)
      .field("m_VirusPos", &E::m_VirusPos)
      .field("m_IsBlink", &E::m_IsBlink)
      .field("master", &E::master)
      .field("m_IsGuide", &E::m_IsGuide)
      .field("m_IsShow", &E::m_IsShow)
      .property<bool>("IsGuide", [](E& e) { return e.IsGuide(); }, [](E& e, bool v) { e.SetIsGuide(v); })
      .property<bool>("IsShow", [](E& e) { return e.IsShow(); }, [](E& e, bool v) { e.m_IsShow = v; })
      .method("Show", &E::Show)
      .method("OnEvent", &E::OnEvent)
      .method("Reset", &E::Reset)
      .method("ShowGuide", &E::ShowGuide)
      .method("HideGuide", &E::HideGuide)
      .method("HideBrush", &E::HideBrush)
      .method("VirusAction", &E::VirusAction)
      .method("OnceActive", &E::OnceActive)
      .method("OnceUnactive", &E::OnceUnactive);
}

}  // namespace

// Designated initializers have to stay in the order in which GameDescriptor declares its members.
// The keys in ownSounds are the strings the pages and spots use to play them, such as "Fx_Brush"
// on the title page and in Death, so a key has to change in both places.
const GameDescriptor vemo_b_kor_game_03{
    .volume = 3,
    .narrations = 2,
    .ownSounds =
        {
            {"Fx_VirusDeath0", "Fx_VirusDeath0"},
            {"Fx_VirusDeath1", "Fx_VirusDeath1"},
            {"Fx_VirusLaugh", "Fx_VirusLaugh"},
            {"Fx_Brush", "Fx_Brush"},
        },
    .registerTypes = register_types,
};
