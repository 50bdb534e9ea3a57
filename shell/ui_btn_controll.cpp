/*
 * Handles the back and home buttons of a scene: the tapped button is disabled against a second
 * tap, the click sound is played, and the scene change runs as the callback that follows it. Both
 * handlers look up the sound parts again first, and both share one named routine for the wait.
 */
#include "shell/ui_btn_controll.hpp"

#include "audio/sound_then.hpp"
#include "core/data_manager.hpp"
#include "core/navigation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace {
constexpr const char* kDelayRoutine = "DelayCall";
}

void UIBtn_Controll::start() {
  btnSound = "BtnSnd";
  FindSoundParts();
}

// The container scene places its game root (with the clip list and the sound controller)
// after the buttons have started, so a missing part is looked up again at the tap.
void UIBtn_Controll::FindSoundParts() {
  engine::Runtime& rt = engine::Runtime::current();
  if (!audioList)
    if (engine::Object* o = rt.find_with_tag("AudioList")) audioList = engine::Ref<AudioList>(o->get_component<AudioList>());
  if (!audioCon)
    if (engine::Object* o = rt.find_with_tag("ObjectManager"))
      audioCon = engine::Ref<Audio_Controller>(o->get_component<Audio_Controller>());
}

// The back button's callback holds this component, so a pending wait must not outlive it.
void UIBtn_Controll::on_destroy() { stop_routine(kDelayRoutine); }

void UIBtn_Controll::BackBtnClickFn(engine::ui::Button* backBtn) {
  if (!backBtn) return;
  backBtn->set_interactable(false);
  FindSoundParts();
  // The callback runs later, when the button may be gone; the Ref can be tested then, a raw
  // pointer could not.
  engine::Ref<engine::ui::Button> button(backBtn);
  PlayClipThen(*this, audioList ? audioList.get() : nullptr, btnSound, [this, button] {
    if (!DataManager::current) {
      if (button) button->set_interactable(true);
      return;
    }
    // nextSceneName is read when the sound is over, not at the tap.
    BackSceneFindFn(DataManager::current->nextSceneName);
  }, 0, kDelayRoutine);
}

void UIBtn_Controll::BackSceneFindFn(std::string sceneName) {
  const auto parts = scene_names::split_name(sceneName);
  engine::log::info("sssss: " + (parts.empty() ? std::string() : parts.back()));
  DataManager* dm = DataManager::current.get();
  // The fourth part of the name is what is compared, so shorter names are left alone.
  if (!dm || parts.size() < 4) return;
  if (parts[3] != scene_names::Word(scene_names::kGameRoot) && parts[3] != scene_names::Word(scene_names::kVideo))
    return;
  navigation::Go(*dm, {.next = scene_names::kMain});
}

void UIBtn_Controll::HomeBtnClickFn(engine::ui::Button* homeBtn) {
  if (!homeBtn) return;
  homeBtn->set_interactable(false);
  FindSoundParts();
  engine::Ref<engine::ui::Button> button(homeBtn);
  auto go_home = [button] {
    engine::log::info("Go Home");
    if (DataManager* dm = DataManager::current.get()) {
      navigation::Go(*dm, {.next = scene_names::kHome});
    }
    if (button) button->set_interactable(true);
  };
  // With no controller or no clips there is no sound to wait for, so the scene changes at once.
  if (!audioCon || !audioList || audioList->GetLenth() == 0) {
    go_home();
    return;
  }
  // A false result means the callback has to be run from here.
  if (!PlayClipThen(*this, audioList.get(), btnSound, go_home, 0, kDelayRoutine)) go_home();
}

