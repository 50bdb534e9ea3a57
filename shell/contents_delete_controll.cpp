/*
 * Shows and hides the delete buttons of the shelf and removes a volume's download. At start the
 * tagged buttons are gathered into conX_Dic under the number in their parent's name, then hidden.
 * ConXBtnVisibleFn works as a toggle: it hides shown buttons at once, but shows them only for
 * downloaded volumes and after the parental gate. FolderCheck does the deletion and hides that
 * volume's button.
 */
#include "shell/contents_delete_controll.hpp"

#include "core/data_manager.hpp"
#include "core/parental_gate.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "shell/volume_content.hpp"

namespace {
// Reads the number between the first two underscores of the parent's name: "Item_12_x" gives 12.
// With no second underscore the rest of the name is used, and with no parent or no underscore the
// result is 0.
int volume_of(const engine::Object& button) {
  const engine::Object* item = button.parent();
  if (!item) return 0;
  const std::string& name = item->name();
  const auto first = name.find('_');
  if (first == std::string::npos) return 0;
  return DataManager::IntParseFast(name.substr(first + 1, name.find('_', first + 1) - first - 1));
}

// Volumes count from 1 but the list from 0, so volume 1 is entry 0. The range check must come
// before the lookup.
bool downloaded(const DataManager* dm, int number) {
  return dm && number >= 1 && number <= DataManager::kVolumeCount &&
         dm->bookDownLoadList[static_cast<std::size_t>(number - 1)] == 1;
}
}  // namespace

void ContentsDeleteControll::start() {
  conX.clear();
  conX_Dic.clear();
  for (engine::Object* o : engine::Runtime::current().find_all_with_tag("ConX")) {
    conX.emplace_back(o->ref());
    conX_Dic[volume_of(*o)] = o->ref();
  }
  ConXBtnInit();
  for (const auto& [number, button] : conX_Dic)
    engine::log::info("Key: " + std::to_string(number) + " / Value : " + (button ? button->name() : std::string()));
}

bool ContentsDeleteControll::any_shown() const {
  for (const auto& [number, button] : conX_Dic)
    if (button && button->active_self()) return true;
  return false;
}

void ContentsDeleteControll::ConXBtnVisibleFn() {
  if (conXBtnVisible) {
    ConXBtnInit();
    log_visible();
    return;
  }
  DataManager* dm = DataManager::current.get();
  if (dm) shell::reload_download_list(*dm);
  bool any = false;
  for (const auto& [number, button] : conX_Dic)
    if (button && downloaded(dm, number)) any = true;
  if (!any) {
    log_visible();
    return;
  }
  // Delete buttons are for adults: they show behind the parental gate.
  parental_gate::Require([self = engine::Ref<ContentsDeleteControll>(this)] {
    // The gate is answered later, when this component may be gone; the app state is fetched afresh
    // for the same reason.
    if (!self) return;
    const DataManager* now = DataManager::current.get();
    for (const auto& [number, button] : self->conX_Dic)
      if (button) button->set_active(downloaded(now, number));
    // Taken from the buttons themselves, so it stays false if none could be shown.
    self->conXBtnVisible = self->any_shown();
    self->log_visible();
  });
}

void ContentsDeleteControll::log_visible() const {
  engine::log::info(std::string("conXBtnVisible: ") + (conXBtnVisible ? "True" : "False"));
}

void ContentsDeleteControll::FolderCheck(int volume) {
  if (!shell::is_volume_number(volume)) {
    engine::log::error("FolderCheck: no volume " + std::to_string(volume));
    return;
  }
  if (DataManager* dm = DataManager::current.get()) {
    shell::forget_volume(*dm, volume);
    shell::delete_volume_folder(volume);
    // Saved after forget_volume, so the stored lists follow the change.
    dm->SaveVolumeArray("bookDownLoad", dm->bookDownLoadList);
    dm->SaveVolumeArray("bookVersion", dm->bookVersionList);
  } else {
    shell::delete_volume_folder(volume);
  }
  if (auto it = conX_Dic.find(volume); it != conX_Dic.end() && it->second) it->second->set_active(false);
  // Once the last button is hidden this turns false, and the next toggle tries to show buttons
  // instead of hiding them.
  conXBtnVisible = any_shown();
}

void ContentsDeleteControll::ConXBtnInit() {
  for (const auto& [number, button] : conX_Dic)
    if (button) button->set_active(false);
  conXBtnVisible = false;
}

