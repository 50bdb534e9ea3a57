/*
 * Runs the home screen: awake fills the page lists from their parent objects, then start hands
 * over the sound table, launches the music routine and shows the current page. Leaving by a menu
 * button disables the buttons, plays the touch sound and changes scene in that sound's callback,
 * through the app state when there is one and by a direct load otherwise. The way to the parents'
 * corner asks the parental gate before it joins that path.
 */
#include "shell/home_object_manager.hpp"

#include "audio/sound_then.hpp"
#include "core/data_manager.hpp"
#include "core/letter_progress.hpp"
#include "core/load_scene_routine.hpp"
#include "core/navigation.hpp"
#include "core/object_lists.hpp"
#include "core/parental_gate.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "shell/spoken_welcome.hpp"

void vemo_b_mat_home_ObjectManager::awake() {
  // Each extra sound gets its own name as its key, so this must run before start copies the table
  // to the audio controller.
  for (const std::string& name : subSoundNameArray) soundNameDic[name] = name;
  contentsUI_List = object_lists::children_of(contentsUI_Parent);
  maxPageNum = static_cast<int>(contentsUI_List.size());
  contentsUI_Over_List = object_lists::children_of(contentsUI_Over_Parent);
  contentsUI_Under_List = object_lists::children_of(contentsUI_Under_Parent);
  gaf_List = object_lists::children_of(gaf_Parent);
  bg_List = object_lists::children_of(bg_Parent);
}

void vemo_b_mat_home_ObjectManager::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager")) {
    audioCon = engine::Ref<Audio_Controller>(o->get_component<Audio_Controller>());
    if (audioCon) audioCon->soundNameDic = soundNameDic;
  }
  start_routine("InitSoundPlay", InitSoundPlay());
  SetCurrentPage(currentPageNum);
  if (lettersStar) lettersStar->set_active(letter_progress::AllTraced());
}

void vemo_b_mat_home_ObjectManager::on_destroy() {
  stop_routine("PageBtnCall");
  stop_routine("NaSoundDelayCall");
  // Must match the name given in start, since the routine is stopped by that name.
  stop_routine("InitSoundPlay");
}

engine::Routine vemo_b_mat_home_ObjectManager::InitSoundPlay() {
  // Music and welcome wait for the clip list; without an audio controller both are skipped.
  co_await WaitForClipList(audioCon, audioList);
  engine::log::info("--2---");
  if (!audioCon) co_return;
  PlaySceneMusic(*audioCon, *audioList, soundNameDic);
  WelcomeOncePerDay(*audioCon);
}

engine::Object* vemo_b_mat_home_ObjectManager::GetCurrentContentsUI() const {
  // A negative page number turns into a huge unsigned value here, so the one bound check below
  // also catches it and gives null.
  const auto i = static_cast<std::size_t>(currentPageNum);
  return i < contentsUI_List.size() ? contentsUI_List[i].get() : nullptr;
}

void vemo_b_mat_home_ObjectManager::SetCurrentPage(int num) {
  engine::log::info("currentPageNum: " + std::to_string(num));
  currentPageNum = num;
  object_lists::show_page(num, contentsUI_List,
                          {&contentsUI_Under_List, &contentsUI_Over_List, &contentsUI_List, &gaf_List, &bg_List});
}

void vemo_b_mat_home_ObjectManager::TouchSndFn(std::function<void()> callback) {
  // Prefers the scene's own list and falls back to the controller's, so a tap before audioList is
  // set can still find its clip.
  AudioList* list = audioList ? audioList.get() : (audioCon ? audioCon->audioList.get() : nullptr);
  PlayKeyThen(*this, list, soundNameDic, "touch", std::move(callback));
}

// Keeps a second tap from starting another scene change while the touch sound plays. Nothing in
// this class enables the buttons again.
void vemo_b_mat_home_ObjectManager::DisableMenuButtons() {
  for (auto& b : menuBtn_List)
    if (b) b->set_interactable(false);
}

void vemo_b_mat_home_ObjectManager::GoToTitleSong() {
  DisableMenuButtons();
  TouchSndFn([this] {
    if (DataManager* dm = DataManager::current.get()) {
      navigation::GoToTitleSong(*dm, scene_names::kHome);
    } else {
      start_routine(LoadSceneRoutine(scene_names::Name(scene_names::kVideo)));
    }
  });
}

void vemo_b_mat_home_ObjectManager::GoToMain() {
  DisableMenuButtons();
  TouchSndFn([this] {
    if (DataManager* dm = DataManager::current.get()) {
      // The shelf reads this index in its awake, so coming from home it opens on the first tab.
      DataManager::isFirstTabIndex = 0;
      navigation::Go(*dm, {.next = scene_names::kMain, .back = scene_names::kMain});
    } else {
      start_routine(LoadSceneRoutine(scene_names::Name(scene_names::kMain)));
    }
  });
}

void vemo_b_mat_home_ObjectManager::GoToScene(std::string_view suffix) {
  DisableMenuButtons();
  // The suffix is captured as a view, not as a copy of its characters, so callers must pass text
  // that outlives the sound, such as the scene_names constants.
  TouchSndFn([this, suffix] {
    if (DataManager* dm = DataManager::current.get()) {
      navigation::Go(*dm, {.next = suffix, .back = scene_names::kHome});
    } else {
      start_routine(LoadSceneRoutine(scene_names::Name(suffix)));
    }
  });
}

void vemo_b_mat_home_ObjectManager::GoToGallery() { GoToScene(scene_names::kGallery); }

void vemo_b_mat_home_ObjectManager::GoToLetters() { GoToScene(scene_names::kLetters); }

void vemo_b_mat_home_ObjectManager::GoToParents() {
  // The answer may come after this component is gone; the reference lets the callback check that
  // before using it.
  engine::Ref<vemo_b_mat_home_ObjectManager> self(this);
  parental_gate::Require([self] {
    if (self) self->GoToScene(scene_names::kParents);
  });
}

void vemo_b_mat_home_ObjectManager::GoToLoad(std::string scene) {
  engine::log::info("Load Scene: " + scene);
  start_routine(LoadSceneRoutine(std::move(scene)));
}

