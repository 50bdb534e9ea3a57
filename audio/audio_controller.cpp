/*
 * Plays sounds by key: soundNameDic turns the key into a clip name, the scene's AudioList turns
 * the name into a clip, and AudioManager plays it. It also holds the current narration and can
 * stop sounds in bulk. A key or list that cannot be found is logged and thrown as
 * SoundLookupError.
 */
#include "audio/audio_controller.hpp"

#include "audio/audio_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace {

AudioList* list_by_tag() {
  engine::Object* holder = engine::Runtime::current().find_with_tag("AudioList");
  return holder ? holder->get_component<AudioList>() : nullptr;
}

}  // namespace

Audio_Controller* Audio_Controller::Current() {
  auto& runtime = engine::Runtime::current();
  // The tagged object is tried first; a controller elsewhere is searched for only when that object
  // is absent or carries none.
  if (engine::Object* holder = runtime.find_with_tag("ObjectManager")) {
    if (auto* controller = holder->get_component<Audio_Controller>()) return controller;
  }
  return runtime.find_component<Audio_Controller>();
}

void Audio_Controller::awake() {
  if (AudioList* list = list_by_tag()) audioList = engine::Ref<AudioList>(list);
}

AudioList* Audio_Controller::Audio_List() {
  // The list may have joined the scene after this controller.
  if (!audioList) {
    if (AudioList* list = list_by_tag()) audioList = engine::Ref<AudioList>(list);
  }
  return audioList.get();
}

void Audio_Controller::SndStop(const std::shared_ptr<Sound>& sndItem) {
  // Finish is called here only for a sound that was still playing, so stopping it twice does not
  // finish it twice.
  if (!sndItem || !sndItem->playing()) return;
  sndItem->stop();
  sndItem->Finish();
}

void Audio_Controller::SetNarration(std::shared_ptr<Sound> sound) {
  // Setting the same sound again leaves it alone; a different one, or null, stops the old
  // narration first.
  if (naSndItem != sound) NaSndStop();
  naSndItem = std::move(sound);
}

void Audio_Controller::SoundAllStop() {
  NaSndStop();
  const auto touch = soundNameDic.find("touch");
  // Loops over a copy, so that a change to the manager's list during stop or Finish cannot upset
  // the iteration.
  const auto snapshot = AudioManager::Main()->sounds;
  for (const auto& sound : snapshot) {
    if (!sound->playing()) continue;
    // Spared by name, not by identity: every playing sound that shares the background music's name
    // goes on, and likewise for the touch sound below.
    if (bgmSndItem && sound->name == bgmSndItem->name) continue;
    if (touch != soundNameDic.end() && sound->name == touch->second) continue;
    sound->stop();
    sound->Finish();
  }
}

std::string Audio_Controller::GetClipName(const std::string& key) const {
  const auto it = soundNameDic.find(key);
  if (it == soundNameDic.end()) {
    const std::string message = "Audio_Controller: no sound key '" + key + "' in this scene's table";
    engine::log::error(message);
    throw SoundLookupError(message);
  }
  return it->second;
}

std::shared_ptr<engine::audio::Clip> Audio_Controller::GetClip(const std::string& key) {
  // The key is resolved before the list is looked up, so an unknown key is reported as such even
  // in a scene without a list.
  const std::string clip_name = GetClipName(key);
  AudioList* list = Audio_List();
  if (!list) {
    const std::string message = "Audio_Controller: no AudioList in this scene for the clip '" + clip_name + "'";
    engine::log::error(message);
    throw SoundLookupError(message);
  }
  return list->GetAudioClip(clip_name);
}

std::shared_ptr<Sound> Audio_Controller::PlayKey(const std::string& key, bool loop) {
  // Throws before anything is played if the key or the list is missing.
  auto clip = GetClip(key);
  return AudioManager::Main()->PlayNewSoundClip(std::move(clip), GetClipName(key), 1.0f, loop, false, nullptr);
}
