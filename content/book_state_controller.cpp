/*
 * Turns a tap on a shelf volume into a download or an opening and switches the item's child
 * objects to match its state. awake() looks up the children by name and start() the shared scene
 * objects by tag; a reference stays empty when its object is missing, so it is tested before use.
 * A tap that needs the downloader passes through TakeShelf, TouchSndFn and RequestVolume in that
 * order. awaiting_request_ marks the stretch between the first and the last, in which
 * DropVolumeAction can still undo the tap.
 */
#include "content/book_state_controller.hpp"

#include "audio/sound_then.hpp"
#include "content/asset_bundle_manager.hpp"
#include "content/wadle_book.hpp"
#include "core/data_manager.hpp"
#include "core/navigation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace {

template <class T>
engine::Ref<T> child_component(engine::Object& parent, const char* name) {
  engine::Object* child = parent.find_child(name);
  return engine::Ref<T>(child ? child->get_component<T>() : nullptr);
}

void show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->set_active(on);
}

template <class T>
void show(const engine::Ref<T>& c, bool on) {
  if (c) c->object()->set_active(on);
}

}  // namespace

void BookState_Controller::awake() {
  const std::string& name = object()->name();
  const auto first = name.find('_');
  // Takes the text between the first two underscores: in "Book_07_x" they sit at 4 and 7, so 7 - 4
  // - 1 = 2 characters from position 5 are parsed. Without a second one, npos makes the count huge
  // and substr stops at the end of the name.
  currentIndex = first == std::string::npos
                     ? 0
                     : DataManager::IntParseFast(name.substr(first + 1, name.find('_', first + 1) - first - 1));
  engine::Object& self = *object();
  play_Btn = child_component<engine::ui::Button>(self, "Play_Btn");
  if (engine::Object* c = self.find_child("Cover_Img")) cover_Img = c->ref();
  x_Btn = child_component<engine::ui::Button>(self, "X_Btn");
  show(x_Btn, false);
  if (engine::Object* c = self.find_child("Back_Img")) {
    back_Img = c->ref();
    c->set_active(false);
  }
  download_Btn = child_component<engine::ui::Button>(self, "Download_Btn");
  download_Bar = child_component<engine::ui::ProgressBar>(self, "Download_Bar");
  if (download_Bar) download_Bar->set_value(0);
  if (engine::Object* c = self.find_child("Dim_Img")) dim_Img = c->ref();
  if (engine::Object* c = self.find_child("Star_Img")) star_Img = c->ref();
  ShowStar();
  isInit = true;
}

void BookState_Controller::start() {
  engine::Runtime& rt = engine::Runtime::current();
  if (engine::Object* o = rt.find_with_tag("AssetBundle_Manager"))
    assetBundle_Manager = engine::Ref<AssetBundle_Manager>(o->get_component<AssetBundle_Manager>());
  objectManager = nullptr;
  host_.reset();
  if (engine::Object* o = rt.find_with_tag("ObjectManager")) {
    // ShelfHost is a plain interface, not a component, so each component is tried with
    // dynamic_cast. The raw pointer cannot tell when its component is gone; host_ refers to the
    // same one and lets shelf() answer null then.
    for (const auto& c : o->components()) {
      if (auto* host = dynamic_cast<ShelfHost*>(c.get())) {
        objectManager = host;
        host_ = engine::Ref<engine::Component>(c);
        break;
      }
    }
  }
}

ShelfHost* BookState_Controller::shelf() const { return host_ ? objectManager : nullptr; }

WadleBook* BookState_Controller::wadle() const { return cover_Img ? cover_Img->get_component<WadleBook>() : nullptr; }

void BookState_Controller::SetBookState(BookItemState state) {
  struct Look {
    BookItemState state;
    bool dim, download, bar, play, x;
  };
  static constexpr Look kLooks[] = {
      {BookItemState::NoDownLoad, false, true, false, false, false},
      {BookItemState::DownLoad, true, false, true, false, false},
      {BookItemState::Play, false, false, false, true, false},
      {BookItemState::Disable, true, false, false, false, false},
      {BookItemState::Delete, false, false, false, false, true},
  };
  currentBookState = state;
  for (const Look& look : kLooks) {
    if (look.state != state) continue;
    show(dim_Img, look.dim);
    show(download_Btn, look.download);
    show(download_Bar, look.bar);
    show(play_Btn, look.play);
    show(x_Btn, look.x);
    // PlayBtnClick disables the button at the tap, so coming back to Play has to enable it again.
    if (look.play && play_Btn) play_Btn->set_interactable(true);
  }
  // WadleBook_Stop also hides the X button, which the Delete row has just shown; hence the
  // exception.
  if (state != BookItemState::Delete) WadleBook_Stop();
  ShowStar();
}

void BookState_Controller::ShowStar() {
  const DataManager* dm = DataManager::current.get();
  // Volumes count from 1 and the finish list from 0: volume 3 reads entry 2. A name without a
  // number gives -1, which the range test turns into a hidden star.
  const int index = currentIndex - 1;
  const bool finished = dm && index >= 0 && index < DataManager::kVolumeCount &&
                        dm->bookFinishList[static_cast<std::size_t>(index)] > 0;
  show(star_Img, finished);
}

void BookState_Controller::SetDownloadDupge(bool visible) {
  if (ShelfHost* host = shelf()) host->DownLoadDupge_SetVisible(visible);
}

void BookState_Controller::TouchSndFn(std::function<void()> action) {
  Audio_Controller* con = shelf() ? shelf()->ShelfAudioCon() : nullptr;
  static const std::map<std::string, std::string> kNoNames;
  PlayKeyThen(*this, con ? con->audioList.get() : nullptr, con ? con->soundNameDic : kNoNames, "touch",
              std::move(action));
}

bool BookState_Controller::TakeShelf() {
  if (assetBundle_Manager && !assetBundle_Manager->TakeShelf(this)) {
    engine::log::info("another volume's action is running; tap on volume " + std::to_string(currentIndex) + " ignored");
    return false;
  }
  // Set only once the shelf is granted, so a refused item never tries to give back what another
  // one holds.
  awaiting_request_ = true;
  SetDownloadDupge(true);
  return true;
}

void BookState_Controller::RequestVolume(int index) {
  // From here the request holds the shelf, so a later on_disable() must not give it back.
  awaiting_request_ = false;
  if (assetBundle_Manager) {
    assetBundle_Manager->AssetBundle_Content_Checking(index, download_Btn.get(), download_Bar.get(), this);
  } else {
    SetDownloadDupge(false);
  }
}

void BookState_Controller::DropVolumeAction() {
  // GiveShelfBack() names no item, so this test keeps an idle item that is being disabled from
  // releasing another's shelf. For the sample the flag stays set, as no RequestVolume follows, and
  // on_disable() then gives the shelf back here.
  if (!awaiting_request_) return;
  awaiting_request_ = false;
  stop_routine(kNaSoundDelayCall);
  if (ShelfHost* host = shelf()) host->StopPendingOpen();
  if (play_Btn) play_Btn->set_interactable(true);
  if (download_Btn) download_Btn->set_interactable(true);
  if (assetBundle_Manager) assetBundle_Manager->GiveShelfBack();
  SetDownloadDupge(false);
}

// The touch sound's follow-up ends with the object: the shelf is given back.
void BookState_Controller::on_disable() { DropVolumeAction(); }

void BookState_Controller::DownLoadBtnClick() {
  engine::log::info(std::to_string(currentIndex));
  if (!TakeShelf()) return;
  TouchSndFn([this] {
    if (download_Btn) download_Btn->set_interactable(false);
    const int index = currentIndex - 1;
    engine::log::info("contents_Index : " + std::to_string(index));
    RequestVolume(index);
  });
}

void BookState_Controller::PlayBtnClick() {
  // Disabled before the branches, so both paths where the shelf is refused have to enable it
  // again.
  if (play_Btn) play_Btn->set_interactable(false);
  const int index = currentIndex - 1;
  engine::log::info("PlayBtnClick : " + std::to_string(index));
  DataManager* dm = DataManager::current.get();
  const bool test = dm && dm->contentsPlayType == ContentsPlayType::Test;
  if (test) {
    // partNum counts from 1, unlike index: volume 3 has index 2 and part 3.
    DataManager::partNum = index + 1;
    navigation::Go(*dm, {.next = scene_names::GameRoot(index + 1), .via = scene_names::kContaner, .logNext = true});
    return;
  }
  if (index != DataManager::sampleContensIndex) {
    if (!TakeShelf()) {
      if (play_Btn) play_Btn->set_interactable(true);
      return;
    }
    TouchSndFn([this, index] {
      if (ShelfHost* host = shelf()) DataManager::isFirstTabIndex = host->ShelfCurrentPageNum();
      RequestVolume(index);
    });
    return;
  }
  // The sample opens without a request; the shelf stays taken until the scene changes (only
  // with an app state: without one the volume tab opens nothing).
  if (dm && !TakeShelf()) {
    if (play_Btn) play_Btn->set_interactable(true);
    return;
  }
  const int page = shelf() ? shelf()->ShelfCurrentPageNum() : 0;
  engine::log::info("objectManager.CurrentPageNum : " + std::to_string(page));
  DataManager::partNum = currentIndex;
  // The host gets the current page plus one: page 2 is passed as 3.
  if (ShelfHost* host = shelf()) host->GoToPageLocalContents(page + 1);
}

void BookState_Controller::WadleBook_Play() {
  show(x_Btn, true);
  if (WadleBook* w = wadle()) w->WadlePlay();
}

void BookState_Controller::WadleBook_Stop() {
  show(x_Btn, false);
  if (WadleBook* w = wadle()) w->WadleStop();
}

