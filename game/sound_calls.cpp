#include "game/sound_calls.hpp"

#include "audio/audio_manager.hpp"
#include "engine/core/log.hpp"

std::shared_ptr<engine::audio::Clip> ClipOfKey(AudioList* list, const SoundNameTable& names, const std::string& key) {
  const auto it = names.find(key);
  if (it == names.end()) {
    const std::string message = "sound key '" + key + "' is not in this game's table";
    engine::log::error(message);
    throw SoundLookupError(message);
  }
  if (!list) {
    const std::string message = "no clip list yet for the sound '" + key + "'";
    engine::log::error(message);
    throw SoundLookupError(message);
  }
  return list->GetAudioClip(it->second);
}

std::shared_ptr<Sound> PlayKeyOnceSound(AudioList* list, const SoundNameTable& names, const std::string& key) {
  auto clip = ClipOfKey(list, names, key);
  return AudioManager::Main()->PlayNewSoundClip(std::move(clip), names.at(key), 1.0f, false, false, nullptr);
}

double KeyClipLength(AudioList* list, const SoundNameTable& names, const std::string& key) {
  auto clip = ClipOfKey(list, names, key);
  return clip ? clip->length() : 0.0;
}

engine::Routine DelayThen(double delay, std::function<void()> action) {
  co_await engine::seconds(delay);
  if (action) action();
}

std::shared_ptr<Sound> CallSoundThen(engine::Component& owner, AudioList* list, const SoundNameTable& names,
                                     const std::string& key, std::function<void()> action, double delay) {
  owner.stop_routine(kNaSoundDelayCall);
  auto sound = PlayKeyOnceSound(list, names, key);
  if (action) {
    const double length = sound->clip ? sound->clip->length() : 0.0;
    owner.start_routine(kNaSoundDelayCall, DelayThen(length + delay, std::move(action)));
  }
  return sound;
}
