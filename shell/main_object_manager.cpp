/*
 * Runs the shelf screen: awake fills the lists and picks the tab kept in the app state's static
 * index, and start connects the audio controller, launches the sound routine and shows the page. A
 * tab tap plays its sound first and then stores the new number, before the buttons and pages are
 * switched from it. Opening the sample volume or the title song also waits for the touch sound.
 * Book items and pages reach this class for the audio controller, the current page and the
 * download cover.
 */
#include "shell/main_object_manager.hpp"

#include "audio/sound_then.hpp"
#include "core/data_manager.hpp"
#include "core/load_scene_routine.hpp"
#include "core/navigation.hpp"
#include "core/object_lists.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "shell/shelf_guidance.hpp"

void vemo_b_mat_Main_ObjectManager::awake() {
  pageList = object_lists::children_of(pageParent);
  maxPageNum = static_cast<int>(pageList.size());
  bgList = object_lists::children_of(bgParent);
  tabBtnList = object_lists::children_of(tabBtnParent);
  // The index is static and so outlives the scene: a return to the shelf opens the tab chosen
  // last, unless something has set it anew.
  if (DataManager::current) currentPageNum = DataManager::isFirstTabIndex;
  TabBtn_Controll_NoSnd(currentPageNum);
}

void vemo_b_mat_Main_ObjectManager::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager")) {
    audioCon = engine::Ref<Audio_Controller>(o->get_component<Audio_Controller>());
    if (audioCon) audioCon->soundNameDic = soundNameDic;
  }
  start_routine("InitSoundPlay", InitSoundPlay());
  SetCurrentPage(currentPageNum);
}

void vemo_b_mat_Main_ObjectManager::on_disable() {
  stop_routine("NaSoundDelayCall");
  stop_routine("InitSoundPlay");
  // This name covers the direct load of the title song scene, which is used when there is no app
  // state.
  stop_routine("Load");
}

engine::Routine vemo_b_mat_Main_ObjectManager::InitSoundPlay() {
  co_await WaitForClipList(audioCon, audioList);
  if (audioCon) {
    audioCon->soundNameDic = soundNameDic;
    PlaySceneMusic(*audioCon, *audioList, soundNameDic);
    // Uses the guidance component already on this object, or adds one the first time.
    auto* guidance = get_component<ShelfGuidance>();
    (guidance ? guidance : object()->add_component<ShelfGuidance>())->Enter(*audioCon);
  }
  // Runs with or without an audio controller, so the cover goes once the wait for clips is over.
  DownLoadDupge_SetVisible(false);
}

engine::Object* vemo_b_mat_Main_ObjectManager::GetCurrentBook() const {
  const auto i = static_cast<std::size_t>(currentPageNum);
  return i < pageList.size() ? pageList[i].get() : nullptr;
}

// Switches what is shown but does not store num; callers set currentPageNum themselves. The page
// list sets the length of the loop, so entries beyond it in the other lists keep their state.
void vemo_b_mat_Main_ObjectManager::SetCurrentPage(int num) {
  engine::log::info("currentPageNum: " + std::to_string(num));
  for (std::size_t i = 0; i < pageList.size(); ++i) {
    const bool on = static_cast<int>(i) == num;
    object_lists::set_active_at(pageList, i, on);
    object_lists::set_active_at(bgList, i, on);
    object_lists::set_active_at(m_GAFObject, i, on);
    object_lists::set_active_at(tabBtnMC_List, i, on);
  }
}

// Hides the chosen tab's button and shows the others. The page shown comes from currentPageNum,
// not from num, so the two must agree before the call. With three buttons and num 1, button 1 is
// hidden, 0 and 2 are shown, and the same page is set twice.
void vemo_b_mat_Main_ObjectManager::TabBtn_Controll_NoSnd(int num) {
  for (std::size_t i = 0; i < tabBtnList.size(); ++i) {
    if (static_cast<int>(i) == num) {
      object_lists::set_active_at(tabBtnList, i, false);
    } else {
      object_lists::set_active_at(tabBtnList, i, true);
      SetCurrentPage(currentPageNum);
    }
  }
}

void vemo_b_mat_Main_ObjectManager::TabBtn_Controll(int num) {
  TouchSndFn([this, num] {
    // Stored for the next visit to the shelf; without an app state the tab changes for this visit
    // alone.
    if (DataManager::current) DataManager::isFirstTabIndex = num;
    currentPageNum = num;
    TabBtn_Controll_NoSnd(num);
  });
}

void vemo_b_mat_Main_ObjectManager::TouchSndFn(std::function<void()> callback) {
  AudioList* list = audioList ? audioList.get() : (audioCon ? audioCon->audioList.get() : nullptr);
  PlayKeyThen(*this, list, soundNameDic, "touch", std::move(callback));
}

void vemo_b_mat_Main_ObjectManager::Clip_Callback(engine::anim::ClipPlayer* clip) {
  // Moves on to the looping idle only from a playing "play_1"; other sequences are left as they
  // are.
  if (clip && clip->is_playing() && clip->current_sequence() == "play_1") clip->set_sequence("idle_2", true);
}

// Page 1 opens the game of the current part and does nothing without an app state. Page 2 opens
// the title song and can do so without one. Other numbers are just logged.
void vemo_b_mat_Main_ObjectManager::GoToPageLocalContents(int pageNum) {
  engine::log::info("GoToPageLocalContents : " + std::to_string(pageNum));
  if (pageNum == 1) {
    TouchSndFn([] {
      DataManager* dm = DataManager::current.get();
      if (!dm) return;
      DataManager::isFirstTabIndex = 0;
      dm->currentVideoType = VideoType::None;
      // The part number is read when the sound's callback runs, so it is the value at that moment
      // and not at the tap.
      navigation::Go(*dm, {.next = scene_names::GameRoot(DataManager::partNum),
                           .back = scene_names::kMain,
                           .via = scene_names::kContaner});
    });
  } else if (pageNum == 2) {
    TouchSndFn([this] {
      DataManager* dm = DataManager::current.get();
      if (!dm) {
        start_routine("Load", LoadSceneRoutine(scene_names::Name(scene_names::kVideo)));
        return;
      }
      navigation::GoToTitleSong(*dm, scene_names::kMain);
    });
  }
}

void vemo_b_mat_Main_ObjectManager::StopPendingOpen() { stop_routine(kNaSoundDelayCall); }

void vemo_b_mat_Main_ObjectManager::DownLoadDupge_SetVisible(bool visible) {
  if (download_dupge) download_dupge->set_active(visible);
}

void vemo_b_mat_Main_ObjectManager::CloseBtn_Fn() {
  if (DataManager* dm = DataManager::current.get()) dm->SetBackPopupVisible(true);
}

