// A small shelf item for the downloader tests, used only while the shelf's own item is not
// in the tree: children by name, the shelf host by tag, state shown by the buttons.
#include "content/BookState_Controller.hpp"
#include "engine/core/runtime.hpp"

void BookState_Controller::awake() {
  auto child = [this](const char* name) { return object()->find_child(name); };
  if (auto* o = child("Play_Btn")) play_Btn = engine::Ref<engine::ui::Button>(o->get_component<engine::ui::Button>());
  if (auto* o = child("Download_Btn"))
    download_Btn = engine::Ref<engine::ui::Button>(o->get_component<engine::ui::Button>());
  if (auto* o = child("Download_Bar"))
    download_Bar = engine::Ref<engine::ui::ProgressBar>(o->get_component<engine::ui::ProgressBar>());
  isInit = true;
}

void BookState_Controller::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager")) {
    for (const auto& c : o->components()) {
      if (auto* host = dynamic_cast<ShelfHost*>(c.get())) {
        objectManager = host;
        host_ = engine::Ref<engine::Component>(c);
      }
    }
  }
}

void BookState_Controller::SetBookState(BookItemState state) {
  currentBookState = state;
  if (download_Btn) download_Btn->object()->set_active(state == BookItemState::NoDownLoad);
  if (download_Bar) download_Bar->object()->set_active(state == BookItemState::DownLoad);
  if (play_Btn) play_Btn->object()->set_active(state == BookItemState::Play);
}

void BookState_Controller::SetDownloadDupge(bool visible) {
  if (host_ && objectManager) objectManager->DownLoadDupge_SetVisible(visible);
}
