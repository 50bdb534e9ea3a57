/*
 * Fills the engine's type registry with the shell's components. Each add call ties a class to a
 * string name, and the field and method calls chained to it tie further strings to pointers to
 * that class's members. The strings and the C++ names are independent: renaming a member breaks
 * the build here until its pointer is changed, while its string can stay, so a lookup by the old
 * string still finds it. The function hands its entries to the registry it is given and keeps
 * nothing itself.
 */
#include "shell/register_types.hpp"

#include "engine/core/registry.hpp"
#include "shell/back_popup_controll.hpp"
#include "shell/contents_delete_controll.hpp"
#include "shell/dupge_message.hpp"
#include "shell/enter_load_page.hpp"
#include "shell/gallery_controller.hpp"
#include "shell/home_object_manager.hpp"
#include "shell/hop_on_tap.hpp"
#include "shell/main_object_manager.hpp"
#include "shell/main_page.hpp"
#include "shell/parents_controller.hpp"
#include "shell/shelf_guidance.hpp"
#include "shell/sound_toggle_setting.hpp"
#include "shell/swipe_area.hpp"
#include "shell/ui_btn_controll.hpp"

namespace shell {

// Members are named from outside their classes, so only public ones can be listed: a protected
// start or awake, or a private helper such as MarkLetters, would not compile here. A method name
// with several overloads would need a cast to pick one.
void register_types(engine::TypeRegistry& registry) {
  // No fields or methods: it gets its sound table through Enter and finds the volume items itself.
  registry.add<ShelfGuidance>("ShelfGuidance");
  // The string repeats the class name in full; a misspelling in it would still compile, as the
  // compiler does not compare the two.
  registry.add<vemo_b_mat_home_ObjectManager>("vemo_b_mat_home_ObjectManager")
      .field("menuBtn_List", &vemo_b_mat_home_ObjectManager::menuBtn_List)
      .field("contentsUI_Under_Parent", &vemo_b_mat_home_ObjectManager::contentsUI_Under_Parent)
      .field("contentsUI_Over_Parent", &vemo_b_mat_home_ObjectManager::contentsUI_Over_Parent)
      .field("contentsUI_Parent", &vemo_b_mat_home_ObjectManager::contentsUI_Parent)
      .field("gaf_Parent", &vemo_b_mat_home_ObjectManager::gaf_Parent)
      .field("bg_Parent", &vemo_b_mat_home_ObjectManager::bg_Parent)
      .field("lettersStar", &vemo_b_mat_home_ObjectManager::lettersStar)
      .field("currentPageNum", &vemo_b_mat_home_ObjectManager::currentPageNum)
      .field("maxPageNum", &vemo_b_mat_home_ObjectManager::maxPageNum)
      .field("soundNameDic", &vemo_b_mat_home_ObjectManager::soundNameDic)
      .field("subSoundNameArray", &vemo_b_mat_home_ObjectManager::subSoundNameArray)
      .method("GoToTitleSong", &vemo_b_mat_home_ObjectManager::GoToTitleSong)
      .method("GoToMain", &vemo_b_mat_home_ObjectManager::GoToMain)
      .method("GoToGallery", &vemo_b_mat_home_ObjectManager::GoToGallery)
      .method("GoToParents", &vemo_b_mat_home_ObjectManager::GoToParents)
      .method("GoToLetters", &vemo_b_mat_home_ObjectManager::GoToLetters)
      .method("SetCurrentPage", &vemo_b_mat_home_ObjectManager::SetCurrentPage)
      .method("GoToLoad", &vemo_b_mat_home_ObjectManager::GoToLoad);
  // Clip_Callback is also registered for the Main manager below; the two do not clash, as each
  // chain belongs to the type its add call names.
  registry.add<EnterLoadPage>("EnterLoadPage")
      .field("Slider", &EnterLoadPage::Slider)
      .method("GotoNextScen", &EnterLoadPage::GotoNextScen)
      .method("Clip_Callback", &EnterLoadPage::Clip_Callback);
  // The methods take different arguments, a Button pointer for the two click ones and a string for
  // BackSceneFindFn. audioList and audioCon have no entry, so neither can be set by name through
  // this registration.
  registry.add<UIBtn_Controll>("UIBtn_Controll")
      .field("btnSound", &UIBtn_Controll::btnSound)
      .method("BackBtnClickFn", &UIBtn_Controll::BackBtnClickFn)
      .method("HomeBtnClickFn", &UIBtn_Controll::HomeBtnClickFn)
      .method("BackSceneFindFn", &UIBtn_Controll::BackSceneFindFn);
  // Two methods and no field, so nothing of the popup can be set by name here.
  registry.add<BackPopup_Controll>("BackPopup_Controll")
      .method("YesBtnFn", &BackPopup_Controll::YesBtnFn)
      .method("NoBtnFn", &BackPopup_Controll::NoBtnFn);
  registry.add<DupgeMessage>("DupgeMessage")
      .field("download_dupge", &DupgeMessage::download_dupge)
      .method("DupgeMsg", &DupgeMessage::DupgeMsg);
  // The muteBtn fields are object references, while btnSound is a plain string that starts as
  // "BtnSnd" and isOn a flag that starts as true. audioList has no entry.
  registry.add<SoundToggleSetting>("SoundToggleSetting")
      .field("muteBtn_On", &SoundToggleSetting::muteBtn_On)
      .field("muteBtn_Off", &SoundToggleSetting::muteBtn_Off)
      .field("btnSound", &SoundToggleSetting::btnSound)
      .field("isOn", &SoundToggleSetting::isOn)
      .method("SoundToggleChangedHandler", &SoundToggleSetting::SoundToggleChangedHandler)
      .method("SoundBtnOnOff", &SoundToggleSetting::SoundBtnOnOff);
  using M = vemo_b_mat_Main_ObjectManager;
  // The alias shortens the member pointers only; the registered name stays the full class name.
  registry.add<M>("vemo_b_mat_Main_ObjectManager")
      .field("pageParent", &M::pageParent)
      .field("bgParent", &M::bgParent)
      .field("tabBtnParent", &M::tabBtnParent)
      .field("m_GAFObject", &M::m_GAFObject)
      .field("tabBtnMC_List", &M::tabBtnMC_List)
      .field("download_dupge", &M::download_dupge)
      .field("currentPageNum", &M::currentPageNum)
      .field("maxPageNum", &M::maxPageNum)
      .field("soundNameDic", &M::soundNameDic)
      .method("TabBtn_Controll", &M::TabBtn_Controll)
      .method("TabBtn_Controll_NoSnd", &M::TabBtn_Controll_NoSnd)
      .method("SetCurrentPage", &M::SetCurrentPage)
      .method("GoToPageLocalContents", &M::GoToPageLocalContents)
      .method("DownLoadDupge_SetVisible", &M::DownLoadDupge_SetVisible)
      .method("CloseBtn_Fn", &M::CloseBtn_Fn)
      .method("Clip_Callback", &M::Clip_Callback);
  using P = vemo_b_mat_Main_p01;
  registry.add<P>("vemo_b_mat_Main_p01")
      .field("itemParent", &P::itemParent)
      .field("isInit", &P::isInit)
      .field("conXBtnVisible", &P::conXBtnVisible)
      .method("TrashBtn_Click", &P::TrashBtn_Click)
      .method("Delete_Book", &P::Delete_Book)
      .method("InitPage", &P::InitPage)
      .method("ResetPage", &P::ResetPage);
  registry.add<ContentsDeleteControll>("ContentsDeleteControll")
      .field("conXBtnVisible", &ContentsDeleteControll::conXBtnVisible)
      .method("ConXBtnVisibleFn", &ContentsDeleteControll::ConXBtnVisibleFn)
      .method("FolderCheck", &ContentsDeleteControll::FolderCheck)
      .method("ConXBtnInit", &ContentsDeleteControll::ConXBtnInit)
      .method("GetConXBtnVisible", &ContentsDeleteControll::GetConXBtnVisible);
  using G = Gallery_Controller;
  registry.add<G>("Gallery_Controller")
      .field("pictureSlots", &G::pictureSlots)
      .field("prevBtn", &G::prevBtn)
      .field("nextBtn", &G::nextBtn)
      .field("pageText", &G::pageText)
      .field("emptyGroup", &G::emptyGroup)
      .field("viewer", &G::viewer)
      .field("viewerImage", &G::viewerImage)
      .field("soundNameDic", &G::soundNameDic)
      .field("thumbWidth", &G::thumbWidth)
      .field("thumbHeight", &G::thumbHeight)
      .field("viewerWidth", &G::viewerWidth)
      .field("viewerHeight", &G::viewerHeight)
      .field("currentPage", &G::currentPage)
      .field("shownPicture", &G::shownPicture)
      .method("Refresh", &G::Refresh)
      .method("ShowPage", &G::ShowPage)
      .method("NextPage", &G::NextPage)
      .method("PrevPage", &G::PrevPage)
      .method("ShowSlot", &G::ShowSlot)
      .method("ShowPicture", &G::ShowPicture)
      .method("CloseViewer", &G::CloseViewer)
      .method("DeletePicture", &G::DeletePicture)
      .method("PictureCount", &G::PictureCount)
      .method("PageCount", &G::PageCount);
  registry.add<HopOnTap>("HopOnTap").field("sound", &HopOnTap::sound).field("height", &HopOnTap::height);
  // Both fields are lists of method bindings. The drag handlers need no entry, as they override
  // the pointer interfaces and are called through those.
  registry.add<SwipeArea>("SwipeArea")
      .field("on_swipe_left", &SwipeArea::on_swipe_left)
      .field("on_swipe_right", &SwipeArea::on_swipe_right);
  using Parents = Parents_Controller;
  // VolumeText is left out: it is static, so its address is an ordinary function pointer and not a
  // member pointer like the others here. The two slider handlers take a float, the remaining
  // methods take nothing. Fields and methods may be mixed in one chain, as lettersGroup and
  // letterCells show after OnVoiceChanged.
  registry.add<Parents>("Parents_Controller")
      .field("volumeRows", &Parents::volumeRows)
      .field("volumeTitles", &Parents::volumeTitles)
      .field("musicSlider", &Parents::musicSlider)
      .field("voiceSlider", &Parents::voiceSlider)
      .field("captionOn", &Parents::captionOn)
      .field("captionOff", &Parents::captionOff)
      .field("soundNameDic", &Parents::soundNameDic)
      .method("ShowVolumes", &Parents::ShowVolumes)
      .method("OnMusicChanged", &Parents::OnMusicChanged)
      .method("OnVoiceChanged", &Parents::OnVoiceChanged)
      .field("lettersGroup", &Parents::lettersGroup)
      .field("letterCells", &Parents::letterCells)
      .method("ToggleCaptions", &Parents::ToggleCaptions)
      .method("ShowRecords", &Parents::ShowRecords)
      .method("ShowLetters", &Parents::ShowLetters);
}

}  // namespace shell
