/*
 * Describes the game's components to the engine's type registry: a name for each class and,
 * beneath it, names for those fields and methods that can be reached by name. It creates no
 * component; register_types only fills the registry it is given. Names are strings next to member
 * pointers, so the compiler checks that a member exists but not that its string fits. Base classes
 * are given as strings too, and each base is entered ahead of the classes that name it.
 */
#include "game/register_types.hpp"

#include "engine/core/registry.hpp"
#include "game/box_collider_2d_resize.hpp"
#include "game/collider_set_size.hpp"
#include "game/drag_game_object.hpp"
#include "game/effect_yoyo.hpp"
#include "game/gaf_controll.hpp"
#include "game/object_manager.hpp"
#include "game/page_origin01.hpp"
#include "game/page_band_colour.hpp"
#include "game/page_origin02.hpp"
#include "game/refusal_shake.hpp"
#include "game/set_threshold.hpp"
#include "game/stage_game_page.hpp"
#include "game/touch_3d_controll.hpp"
#include "game/touch_mask.hpp"
#include "game/wheel_loop.hpp"
#include "game/word_title_page.hpp"

namespace {

// The registered name is this string and does not follow the class: renaming the class leaves it
// unchanged, and changing it here loses every lookup by the old name.
constexpr const char* kManager = "vemo_b_kor_game_ObjectManager";

// Enters what title pages and game pages have in common, so that their own entries name
// GamePageCommon as base and do not repeat it. Of the sound methods only ReturnSndTime is here,
// with a plain string in and a number out; the calls that take actions are left to C++ code.
void add_page_common(engine::TypeRegistry& registry) {
  registry.add<GamePageCommon>("GamePageCommon")
      .field("objectManager", &GamePageCommon::objectManager)
      .field("audioList", &GamePageCommon::audioList)
      .field("audioCon", &GamePageCommon::audioCon)
      .field("m_Scale", &GamePageCommon::m_Scale)
      .method("ReturnSndTime", &GamePageCommon::ReturnSndTime);
}

}  // namespace

namespace game {

// The manager declares this function a friend. Without that it could not take the address of the
// protected TouchSndFnBound.
void register_types(engine::TypeRegistry& registry) {
  // "TouchSndFn" is bound to TouchSndFnBound, which takes no argument and passes a null action:
  // called by name it gives the touch sound without a follow-up. wrongAnswersInARow is not
  // entered, so the count of wrong answers is reachable from code only.
  registry.add<vemo_b_kor_game_ObjectManager>(kManager)
      .field("contentsUI_Under_Parent", &vemo_b_kor_game_ObjectManager::contentsUI_Under_Parent)
      .field("contentsUI_Over_Parent", &vemo_b_kor_game_ObjectManager::contentsUI_Over_Parent)
      .field("contentsUI_Parent", &vemo_b_kor_game_ObjectManager::contentsUI_Parent)
      .field("gaf_Parent", &vemo_b_kor_game_ObjectManager::gaf_Parent)
      .field("bg_Parent", &vemo_b_kor_game_ObjectManager::bg_Parent)
      .field("currentPageNum", &vemo_b_kor_game_ObjectManager::currentPageNum)
      .field("maxPageNum", &vemo_b_kor_game_ObjectManager::maxPageNum)
      .field("audioList", &vemo_b_kor_game_ObjectManager::audioList)
      .field("audioCon", &vemo_b_kor_game_ObjectManager::audioCon)
      .field("contentsUI_Under_List", &vemo_b_kor_game_ObjectManager::contentsUI_Under_List)
      .field("contentsUI_List", &vemo_b_kor_game_ObjectManager::contentsUI_List)
      .field("contentsUI_Over_List", &vemo_b_kor_game_ObjectManager::contentsUI_Over_List)
      .field("gaf_List", &vemo_b_kor_game_ObjectManager::gaf_List)
      .field("bg_List", &vemo_b_kor_game_ObjectManager::bg_List)
      .field("soundNameDic", &vemo_b_kor_game_ObjectManager::soundNameDic)
      .field("subSoundNameArray", &vemo_b_kor_game_ObjectManager::subSoundNameArray)
      .method("SetCurrentPage", &vemo_b_kor_game_ObjectManager::SetCurrentPage)
      .method("MovePrevPage", &vemo_b_kor_game_ObjectManager::MovePrevPage)
      .method("MoveNextPage", &vemo_b_kor_game_ObjectManager::MoveNextPage)
      .method("MovePage", &vemo_b_kor_game_ObjectManager::MovePage)
      .method("TouchSndFn", &vemo_b_kor_game_ObjectManager::TouchSndFnBound)
      .method("GoToLoad", &vemo_b_kor_game_ObjectManager::GoToLoad);

  // Placed ahead of both page_origin entries, so the base they name is already in the registry
  // when they are added.
  add_page_common(registry);
  // The lists `pictures`, `colours`, `grounds` and `ground_lines` belong together by index: entry
  // 2 of each describes the same picture. The private found_ values and shown_ are not entered,
  // since the component fills them itself while it runs.
  registry.add<PageBandColour>("PageBandColour")
      .field("camera", &PageBandColour::camera)
      .field("colour", &PageBandColour::colour)
      .field("ground", &PageBandColour::ground)
      .field("ground_line", &PageBandColour::ground_line)
      .field("picture", &PageBandColour::picture)
      .field("pictures", &PageBandColour::pictures)
      .field("colours", &PageBandColour::colours)
      .field("grounds", &PageBandColour::grounds)
      .field("ground_lines", &PageBandColour::ground_lines);
  // pageNum and isInit are running state more than settings. InitSoundPlay overwrites pageNum from
  // the manager and on_disable clears isInit; an isInit set to true beforehand makes on_enable
  // skip InitPage. InitPage is virtual, so a call through this pointer reaches the override of a
  // derived title page.
  registry.add<vemo_b_kor_game_page_origin01>("vemo_b_kor_game_page_origin01", "GamePageCommon")
      .field("m_iIndex", &vemo_b_kor_game_page_origin01::m_iIndex)
      .field("nextPageBtn", &vemo_b_kor_game_page_origin01::nextPageBtn)
      .field("m_NextButtonYoyo", &vemo_b_kor_game_page_origin01::m_NextButtonYoyo)
      .field("pageNum", &vemo_b_kor_game_page_origin01::pageNum)
      .field("isInit", &vemo_b_kor_game_page_origin01::isInit)
      .method("InitPage", &vemo_b_kor_game_page_origin01::InitPage)
      .method("ResetPage", &vemo_b_kor_game_page_origin01::ResetPage)
      .method("PlaySnd", &vemo_b_kor_game_page_origin01::PlaySnd)
      .method("NextPageBtnFn", &vemo_b_kor_game_page_origin01::NextPageBtnFn)
      .method("TwinkleNextButton", &vemo_b_kor_game_page_origin01::TwinkleNextButton)
      .method("StartScaleObject", &vemo_b_kor_game_page_origin01::StartScaleObject)
      .method("ResetScaleObject", &vemo_b_kor_game_page_origin01::ResetScaleObject);
  // Names the title page base, which in turn names GamePageCommon, so the shared fields are two
  // steps up and only what this class adds is listed.
  registry.add<WordTitlePage>(kWordTitlePage, "vemo_b_kor_game_page_origin01")
      .field("m_WordClip", &WordTitlePage::m_WordClip)
      .method("Initialize", &WordTitlePage::Initialize)
      .method("Clip_Callback", &WordTitlePage::Clip_Callback);
  // Not every field keeps a value given before the page wakes: awake empties m_OrderStack and
  // completePArticle_List and sets m_fTime to 0, whereas m_iMaxStage and m_iLimitTime are only
  // read by this class. ShowEndingSound and ResetPage are virtual, so calling them by name on a
  // derived game runs that game's version. The odd capitals in completePArticle_List are part of
  // the registered name.
  registry.add<vemo_b_kor_game_page_origin02>("vemo_b_kor_game_page_origin02", "GamePageCommon")
      .field("m_EndPopup", &vemo_b_kor_game_page_origin02::m_EndPopup)
      .field("m_EndPopupBtns", &vemo_b_kor_game_page_origin02::m_EndPopupBtns)
      .field("m_OrderStack", &vemo_b_kor_game_page_origin02::m_OrderStack)
      .field("m_iMaxStage", &vemo_b_kor_game_page_origin02::m_iMaxStage)
      .field("m_IsCheckInteractive", &vemo_b_kor_game_page_origin02::m_IsCheckInteractive)
      .field("m_iLimitTime", &vemo_b_kor_game_page_origin02::m_iLimitTime)
      .field("m_fTime", &vemo_b_kor_game_page_origin02::m_fTime)
      .field("completeEffectParticle_Group", &vemo_b_kor_game_page_origin02::completeEffectParticle_Group)
      .field("completePArticle_List", &vemo_b_kor_game_page_origin02::completePArticle_List)
      .method("RandomSort", &vemo_b_kor_game_page_origin02::RandomSort)
      .method("ShowEndingSound", &vemo_b_kor_game_page_origin02::ShowEndingSound)
      .method("ShowEndPopupBtn", &vemo_b_kor_game_page_origin02::ShowEndPopupBtn)
      .method("Clip_Callback", &vemo_b_kor_game_page_origin02::Clip_Callback)
      .method("ResetPage", &vemo_b_kor_game_page_origin02::ResetPage)
      .method("StartScaleObject", &vemo_b_kor_game_page_origin02::StartScaleObject)
      .method("ResetScaleObject", &vemo_b_kor_game_page_origin02::ResetScaleObject)
      .method("ShowCompleteParticle", &vemo_b_kor_game_page_origin02::ShowCompleteParticle)
      .method("HideCompleteParticle", &vemo_b_kor_game_page_origin02::HideCompleteParticle);
  // The lock is reachable under two names: the field "m_IsLock" is the bare member, while the
  // property "IsLock" reads through the method IsLock() and writes the member directly.
  // "Initialize" leads to InitializeBound, not to a method of the same name.
  registry.add<StageGamePage>(kStageGamePage, "vemo_b_kor_game_page_origin02")
      .field("m_iStage", &StageGamePage::m_iStage)
      .field("m_IsLock", &StageGamePage::m_IsLock)
      .field("m_StarClip", &StageGamePage::m_StarClip)
      .field("m_ResetBtn", &StageGamePage::m_ResetBtn)
      .property<bool>(
          "IsLock", [](StageGamePage& p) { return p.IsLock(); }, [](StageGamePage& p, bool v) { p.m_IsLock = v; })
      .method("Initialize", &StageGamePage::InitializeBound)
      .method("OnEvent", &StageGamePage::OnEvent)
      .method("EndEvent", &StageGamePage::EndEvent)
      .method("ShowEndingPopup", &StageGamePage::ShowEndingPopup)
      .method("ResetGame", &StageGamePage::ResetGame)
      .method("TimeReset", &StageGamePage::TimeReset);

  // ResetEffect and CancleTween are also what the title page calls on its next button. The
  // spelling of CancleTween is part of the registered name, so a change has to be made here and in
  // every lookup together.
  registry.add<EffectYoYo>("EffectYoYo")
      .field("boxID", &EffectYoYo::boxID)
      .field("isDelay", &EffectYoYo::isDelay)
      .field("currentImg", &EffectYoYo::currentImg)
      .method("ResetEffect", &EffectYoYo::ResetEffect)
      .method("CancleTween", &EffectYoYo::CancleTween);
  // Entered without a base, so boxID and both methods are listed again; isDelay and currentImg are
  // not available under this type.
  registry.add<EffectYoYo_Sprite>("EffectYoYo_Sprite")
      .field("boxID", &EffectYoYo_Sprite::boxID)
      .method("ResetEffect", &EffectYoYo_Sprite::ResetEffect)
      .method("CancleTween", &EffectYoYo_Sprite::CancleTween);
  // The method pointers are passed without a cast, so adding an overload of either method can make
  // its name ambiguous here.
  registry.add<Touch3D_Controll>("Touch3D_Controll")
      .field("collider", &Touch3D_Controll::collider)
      .method("ToggleInteraction", &Touch3D_Controll::ToggleInteraction)
      .method("SetInteractionState", &Touch3D_Controll::SetInteractionState);
  registry.add<Gaf_Controll>("Gaf_Controll")
      .field("clip", &Gaf_Controll::clip)
      .method("PlayMovie", &Gaf_Controll::PlayMovie);
  registry.add<BoxCollider2D_Resize>("BoxCollider2D_Resize").field("box2d", &BoxCollider2D_Resize::box2d);
  registry.add<ColliderSetSize>("ColliderSetSize")
      .field("box2d", &ColliderSetSize::box2d)
      .field("widthCamLength", &ColliderSetSize::widthCamLength)
      .field("heightCamLength", &ColliderSetSize::heightCamLength);
  // Only the name: the angle and duration are compile-time constants and the state is private.
  // RefusalShake::On adds the component to a piece when it is first refused.
  registry.add<RefusalShake>("RefusalShake");
  registry.add<TouchMask>("TouchMask").field("theButton", &TouchMask::theButton).method("Test", &TouchMask::Test);
  // From this entry to the last, only fields are listed; these types offer no method by name.
  registry.add<Wheel_Loop>("Wheel_Loop")
      .field("currentRT", &Wheel_Loop::currentRT)
      .field("wheel_speed", &Wheel_Loop::wheel_speed);
  registry.add<SetThreshold>("SetThreshold")
      .field("inchToCm", &SetThreshold::inchToCm)
      .field("eventSystem", &SetThreshold::eventSystem)
      .field("dragThresholdCM", &SetThreshold::dragThresholdCM);
  // Taking a member's address needs access to it, so making one of these fields private stops this
  // function from compiling unless the class befriends it, as the manager does.
  registry.add<DragGameObject>("DragGameObject")
      .field("isDrag", &DragGameObject::isDrag)
      .field("finalmask", &DragGameObject::finalmask)
      .field("line", &DragGameObject::line)
      .field("mousePos", &DragGameObject::mousePos)
      .field("startPos", &DragGameObject::startPos)
      .field("endPos", &DragGameObject::endPos);
}

}  // namespace game
