/*
 * Runs one shelf page: it works out a state for each book item, shows it, and offers a delete
 * mode. InitPage starts the state routine and the sound routine; StopPage ends both and clears
 * isInit, so that a later enable starts them again. The trash button toggles delete mode, with the
 * parental gate before entering, and Delete_Book removes a volume and leaves the mode when no
 * deletable one remains. The lists of the app state are indexed like the items, with index i
 * standing for volume i + 1.
 */
#include "shell/main_page.hpp"

#include "audio/sound_then.hpp"
#include "content/installed_package.hpp"
#include "core/data_manager.hpp"
#include "core/object_lists.hpp"
#include "core/parental_gate.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/event_system.hpp"
#include "shell/main_object_manager.hpp"
#include "shell/volume_content.hpp"

namespace {
// The sample volume is handled apart throughout: it is playable whatever the lists say, and delete
// mode does not offer it.
bool is_sample(std::size_t i) { return static_cast<int>(i) == DataManager::sampleContensIndex; }
}  // namespace

void vemo_b_mat_Main_p01::awake() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager"))
    objectManager = engine::Ref<vemo_b_mat_Main_ObjectManager>(o->get_component<vemo_b_mat_Main_ObjectManager>());
  itemList = object_lists::children_of(itemParent);
  // Children without the component are left out, so positions match volume numbers as long as each
  // child before them has one.
  itemBookState_ControllerList.clear();
  for (const auto& item : itemList)
    if (auto* c = item ? item->get_component<BookState_Controller>() : nullptr)
      itemBookState_ControllerList.emplace_back(c);
}

void vemo_b_mat_Main_p01::start() {
  // Marks that later enables may set up the page; an enable before start does nothing, which
  // avoids a double setup.
  started_once_ = true;
  InitPage();
}

void vemo_b_mat_Main_p01::on_enable() {
  if (started_once_ && !isInit) InitPage();
}

// Falls back to the first tab when no manager was found.
int vemo_b_mat_Main_p01::selected_tab() const { return objectManager ? objectManager->currentPageNum : 0; }

void vemo_b_mat_Main_p01::InitPage() {
  isInit = true;
  start_routine("ItemBookStateCheck", ItemBookStateCheck());
  start_routine("InitSoundPlay", PageSound());
}

// Works in two steps: all states are decided first, then applied at the end of the frame, so the
// items change together. Starting it again is also the way back from delete mode.
engine::Routine vemo_b_mat_Main_p01::ItemBookStateCheck() {
  itemStateList.clear();
  engine::log::info(std::to_string(selected_tab()));
  DataManager* dm = DataManager::current.get();
  for (std::size_t i = 0; i < itemBookState_ControllerList.size(); ++i) {
    BookItemState state = BookItemState::NoDownLoad;
    if (is_sample(i)) {
      state = BookItemState::Play;
    } else if (dm) {
      // Being in use comes first, then being downloaded. Index 2 is volume 3: with use 1, download
      // 1 and its folder in place it gets Play; with the folder gone it gets NoDownLoad; with use
      // 0 it gets Disable whatever was downloaded.
      if (dm->bookUseList[i] != 1)
        state = BookItemState::Disable;
      else if (dm->bookDownLoadList[i] == 0 || !content::package_in_place(shell::volume_folder(static_cast<int>(i) + 1)))
        state = BookItemState::NoDownLoad;  // also a recorded volume whose files are gone: download again
      else
        state = BookItemState::Play;
    }
    itemStateList.push_back(state);
  }
  co_await engine::end_of_frame;
  engine::log::info("itemBookState_ControllerList.Count : " + std::to_string(itemBookState_ControllerList.size()));
  for (std::size_t i = 0; i < itemBookState_ControllerList.size() && i < itemStateList.size(); ++i)
    if (auto& item = itemBookState_ControllerList[i]) item->SetBookState(itemStateList[i]);
  co_await engine::next_frame;
}

engine::Routine vemo_b_mat_Main_p01::PageSound() {
  while (!objectManager || !objectManager->audioCon || !objectManager->audioCon->audioList) co_await engine::next_frame;
  // Taken over only after the wait above, which ends once the manager, its controller and the
  // controller's clip list all exist.
  audioCon = objectManager->audioCon;
  audioList = engine::Ref<AudioList>(audioCon->audioList.get());
  audioCon->NaSndStop();
  audioCon->FxSndStop();
  engine::log::info("pageNum: " + std::to_string(selected_tab()));
}

// Ends sounds, routines, timed calls and tweens, then resets both flags. Clearing isInit matters:
// on_enable would otherwise skip the setup when the page is shown again.
void vemo_b_mat_Main_p01::StopPage() {
  if (audioCon) audioCon->SoundAllStop();
  for (const char* name : {"ItemBookStateCheck", "NaSoundDelayCall", "NextPage", "InitSoundPlay"}) stop_routine(name);
  cancel_invoke();
  engine::tween::cancel_all();
  isInit = false;
  conXBtnVisible = false;
}

void vemo_b_mat_Main_p01::on_disable() {
  StopPage();
  // The next PageSound fetches the list again; until then the page's sounds have no list to play
  // from.
  audioList = nullptr;
}

void vemo_b_mat_Main_p01::ResetPage() {
  StopPage();
  stop_routine("InitPlayGAF");
  InitPage();
}

void vemo_b_mat_Main_p01::TrashBtn_Click() {
  DataManager* dm = DataManager::current.get();
  // Delete mode can be entered or left only while the app is in its main play type.
  if (!dm || dm->contentsPlayType != ContentsPlayType::Main) return;
  engine::log::info(std::to_string(selected_tab()) + " conXBtnVisible: " + (conXBtnVisible ? "True" : "False"));
  if (conXBtnVisible) {
    // A check still running is stopped first, so that two of them do not fill itemStateList at
    // once.
    stop_routine("ItemBookStateCheck");
    start_routine("ItemBookStateCheck", ItemBookStateCheck());
    conXBtnVisible = false;
    return;
  }
  // The list is read anew before counting. With no downloaded volume besides the sample there is
  // nothing to delete, and the adult is not asked.
  shell::reload_download_list(*dm);
  bool any = false;
  for (std::size_t i = 0; i < dm->bookDownLoadList.size(); ++i)
    if (!is_sample(i) && dm->bookDownLoadList[i] == 1) any = true;
  if (!any) return;
  // Deleting content is for adults: delete mode opens behind the parental gate.
  parental_gate::Require([self = engine::Ref<vemo_b_mat_Main_p01>(this)] {
    // The answer can come after the page was destroyed or hidden; delete mode then stays closed.
    if (self && self->is_active_and_enabled()) self->EnterDeleteMode();
  });
}

void vemo_b_mat_Main_p01::EnterDeleteMode() {
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  conXBtnVisible = true;
  for (std::size_t i = 0; i < itemBookState_ControllerList.size(); ++i) {
    BookState_Controller* item = itemBookState_ControllerList[i].get();
    if (!item) continue;
    if (is_sample(i)) {
      // The sample cannot be picked while the others can be deleted.
      item->SetBookState(BookItemState::Disable);
    } else if (dm->bookDownLoadList[i] == 1) {
      // Only downloaded volumes get the delete state and the wobble; the rest are disabled and
      // kept still.
      item->SetBookState(BookItemState::Delete);
      item->WadleBook_Play();
    } else {
      item->SetBookState(BookItemState::Disable);
      item->WadleBook_Stop();
    }
  }
}

// Finds the volume from the name of the pressed button's parent, so it relies on the button having
// the focus and on the item's name carrying the number after its first underscore.
void vemo_b_mat_Main_p01::Delete_Book() {
  engine::Object* pressed = engine::ui::focused_object();
  engine::Object* item = pressed ? pressed->parent() : nullptr;
  const std::string name = item ? item->name() : std::string();
  const auto first = name.find('_');
  // Takes the text between the first and second underscore: in "Item_12_a" they are at 4 and 7,
  // which gives 2 characters from 5, "12". Without a second one the length is huge and substr
  // stops at the end of the name, so "Item_12" gives "12" too. Without any underscore the text is
  // empty.
  const std::string digits =
      first == std::string::npos ? std::string() : name.substr(first + 1, name.find('_', first + 1) - first - 1);
  const int v = DataManager::IntParseFast(digits);

  DataManager* dm = DataManager::current.get();
  // Checked before anything is removed, so a name without a valid number deletes no folder and
  // changes no list.
  if (dm && !shell::is_volume_number(v)) {
    engine::log::error("Delete_Book: no volume " + std::to_string(v) + " in the name \"" + name + "\"");
  } else if (dm) {
    engine::log::info("Index : " + std::to_string(v));
    shell::forget_volume(*dm, v);
    shell::delete_volume_folder(v);
    // Saved after forget_volume has run, so that the stored lists agree with those in memory.
    dm->SaveVolumeArray("bookDownLoad", dm->bookDownLoadList);
    dm->SaveVolumeArray("bookVersion", dm->bookVersionList);

    // The mode stays on while another volume is both in use and downloaded. After the last one,
    // items return to their usual states; those not in use are skipped, as delete mode left them
    // disabled or they keep what they had.
    conXBtnVisible = false;
    for (std::size_t i = 0; i < dm->bookUseList.size(); ++i)
      if (!is_sample(i) && dm->bookUseList[i] == 1 && dm->bookDownLoadList[i] == 1) conXBtnVisible = true;
    if (!conXBtnVisible) {
      for (std::size_t i = 0; i < itemBookState_ControllerList.size(); ++i) {
        BookState_Controller* b = itemBookState_ControllerList[i].get();
        if (!b) continue;
        if (is_sample(i))
          b->SetBookState(BookItemState::Play);
        else if (dm->bookUseList[i] != 1)
          continue;
        else
          b->SetBookState(dm->bookDownLoadList[i] == 1 ? BookItemState::Play : BookItemState::NoDownLoad);
      }
    }
  }
  // The conditional makes a temporary map, which the const reference keeps alive to the end of the
  // method.
  const auto& dic = objectManager ? objectManager->soundNameDic : std::map<std::string, std::string>{};
  // The sound plays even when no volume was deleted.
  PlayKeyOnce(audioList ? audioList.get() : nullptr, dic, "recycle");
}

std::shared_ptr<Sound> vemo_b_mat_Main_p01::CallSndFn(const std::string& name, std::function<void()> callback,
                                                      float delay) {
  return PlayClipThen(*this, audioList ? audioList.get() : nullptr, name, std::move(callback), delay);
}

