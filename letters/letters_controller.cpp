/*
 * Switches between the menu and the three play panels and gives the plays their letter data,
 * speech and effects. start shows the menu and launches a routine that waits for the clip list.
 * Until the list is there, Say only remembers its key, which the routine speaks afterwards. Speech
 * shares voice_, so a new line cuts off the old one, while effects leave it alone.
 */
#include "letters/letters_controller.hpp"

#include "audio/audio_manager.hpp"
#include "audio/sound_then.hpp"
#include "core/data_manager.hpp"
#include "core/load_scene_routine.hpp"
#include "core/navigation.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"

void Letters_Controller::awake() { data_ = letters::LoadLetters(); }

void Letters_Controller::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager")) {
    audioCon = engine::Ref<Audio_Controller>(o->get_component<Audio_Controller>());
    if (audioCon) audioCon->soundNameDic = soundNameDic;
  }
  start_routine("InitSoundPlay", InitSoundPlay());
  // No prompt here: InitSoundPlay speaks the welcome, or the waiting line, once the clips are
  // there.
  Show(menuPanel.get(), nullptr);
}

engine::Routine Letters_Controller::InitSoundPlay() {
  co_await WaitForClipList(audioCon, audioList);
  if (audioCon && audioList) PlaySceneMusic(*audioCon, *audioList, soundNameDic);
  // A letter touched while the clips were still loading is said now, instead of the welcome.
  Say(waiting_.empty() ? std::string("Nar_Menu") : waiting_);
  waiting_.clear();
}

void Letters_Controller::update() {
  // Escape goes one step back here, before the app-wide quit popup sees it.
  if (!DataManager::isBack && engine::input::take_key_press(engine::input::Key::back)) Back();
}

// A null prompt leaves the current speech running.
void Letters_Controller::Show(engine::Object* panel, const char* prompt) {
  for (engine::Object* p : {menuPanel.get(), hearPanel.get(), buildPanel.get(), tracePanel.get()})
    if (p) p->set_active(p == panel);
  if (prompt) Say(prompt);
}

void Letters_Controller::OpenHear() {
  Effect("touch");
  Show(hearPanel.get(), "Nar_Hear");
}

void Letters_Controller::OpenBuild() {
  Effect("touch");
  Show(buildPanel.get(), "Nar_Build");
}

void Letters_Controller::OpenTrace() {
  Effect("touch");
  Show(tracePanel.get(), "Nar_Trace");
}

bool Letters_Controller::InMenu() const { return menuPanel && menuPanel->active_self(); }

void Letters_Controller::Back() {
  if (leaving_) return;
  Effect("touch");
  if (!InMenu()) {
    Show(menuPanel.get(), "Nar_Menu");
    return;
  }
  // Stays set once the way home has begun, so pressing back again during the scene change does not
  // start a second one.
  leaving_ = true;
  if (voice_) voice_->stop();
  if (DataManager* dm = DataManager::current.get()) {
    navigation::Go(*dm, {.next = scene_names::kHome, .back = scene_names::kHome});
  } else {
    start_routine(LoadSceneRoutine(scene_names::Name(scene_names::kHome)));
  }
}

void Letters_Controller::Say(const std::string& key) {
  if (!audioList) {
    // Overwrites an earlier key: Nar_Hear followed by Nar_Build before the clips arrive speaks
    // only Nar_Build.
    waiting_ = key;
    return;
  }
  if (voice_) voice_->stop();
  voice_ = PlayKeySound(audioList.get(), soundNameDic, key, OnMissingSound::Drop);
}

void Letters_Controller::SayClip(std::shared_ptr<engine::audio::Clip> clip) {
  // Returning before the stop means that a clip that could not be loaded does not cut off the
  // current speech.
  if (!clip) return;
  if (voice_) voice_->stop();
  // Copied before the call, because clip is moved from there and C++ fixes no order for evaluating
  // arguments.
  const std::string name = clip->name();
  voice_ = AudioManager::Main()->PlayNewSoundClip(std::move(clip), name, 1.0f, false, false, nullptr);
}

// An effect asked for before the clip list is there is dropped, not kept for later as speech is.
void Letters_Controller::Effect(const std::string& key) {
  if (audioList) PlayKeySound(audioList.get(), soundNameDic, key, OnMissingSound::Drop);
}
