/*
 * Turns a sound key into a playing sound and schedules what should follow it. Lookups go through
 * ClipOfKey, playback through the shared pool, and follow-ups through a named routine on the
 * owner, so a new PlayThen replaces the one still pending under that name. The clip list may
 * arrive late, which is why the routines here wait for it and a null list is handled apart from a
 * missing sound.
 */
#include "audio/sound_then.hpp"

#include "audio/audio_manager.hpp"
#include "engine/core/log.hpp"

// The key is checked before the list, so an unknown key throws even while there is no list yet.
std::shared_ptr<engine::audio::Clip> ClipOfKey(AudioList* list, const SoundNameTable& names, const std::string& key) {
  const auto it = names.find(key);
  if (it == names.end()) {
    const std::string message = "sound key '" + key + "' is not in this scene's table";
    engine::log::error(message);
    throw SoundLookupError(message);
  }
  if (!list) {
    // A tap in the scene's first frames, before its list was taken: nothing to play yet.
    engine::log::debug("no clip list yet for the sound '" + key + "'; nothing played");
    return nullptr;
  }
  return list->GetAudioClip(it->second);  // logs and throws for a missing clip
}

std::shared_ptr<Sound> PlayKeySound(AudioList* list, const SoundNameTable& names, const std::string& key,
                                    OnMissingSound onMissing) {
  try {
    auto clip = ClipOfKey(list, names, key);
    if (!clip) return nullptr;
    // The at call cannot fail here, because ClipOfKey has already found the key.
    return AudioManager::Main()->PlayNewSoundClip(std::move(clip), names.at(key), 1.0f, false, false, nullptr);
  } catch (const SoundLookupError&) {
    if (onMissing == OnMissingSound::Throw) throw;
    return nullptr;
  }
}

// The wait is computed up front from the clip's length, so stopping the sound early does not bring
// the follow-up forward. A 2.5 s clip with a delay of 0.5 acts after 3 s; without a sound only the
// delay counts.
void AfterSound(engine::Component& owner, const std::shared_ptr<Sound>& sound, std::function<void()> then, double delay,
                const std::string& routine) {
  if (!then) return;
  const double length = sound && sound->clip ? sound->clip->length() : 0.0;
  owner.start_routine(routine, engine::call_after(length + delay, std::move(then)));
}

std::shared_ptr<Sound> PlayThen(engine::Component& owner, AudioList* list, const SoundNameTable& names,
                                const std::string& key, std::function<void()> then, double delay,
                                const std::string& routine, OnMissingSound onMissing) {
  // Cancelled before the lookup, so the old follow-up is gone even when the new sound is missing
  // or throws.
  owner.stop_routine(routine);
  auto sound = PlayKeySound(list, names, key, onMissing);
  // Without a list yet the tap still acts, as after a silent clip.
  if (sound || !list || onMissing == OnMissingSound::RunAnyway) AfterSound(owner, sound, std::move(then), delay, routine);
  return sound;
}

double PlayKeyOnce(AudioList* list, const SoundNameTable& soundNameDic, const std::string& key) {
  auto sound = PlayKeySound(list, soundNameDic, key, OnMissingSound::Drop);
  return sound && sound->clip ? sound->clip->length() : 0.0;
}

void PlayKeyThen(engine::Component& owner, AudioList* list, const SoundNameTable& soundNameDic, const std::string& key,
                 std::function<void()> then, double delay) {
  PlayThen(owner, list, soundNameDic, key, std::move(then), delay, kNaSoundDelayCall, OnMissingSound::RunAnyway);
}

std::shared_ptr<Sound> PlayClipThen(engine::Component& owner, AudioList* list, const std::string& clipName,
                                    std::function<void()> then, double delay, const std::string& routine) {
  // A one-entry table mapping the name to itself lets a clip name take the same path as a key.
  return PlayThen(owner, list, {{clipName, clipName}}, clipName, std::move(then), delay, routine, OnMissingSound::Drop);
}

// The routine writes through audioList across frames, so the referenced Ref must outlive the wait.
// A list already usable is kept, and take is not called.
engine::Routine WaitForClipList(std::function<AudioList*()> take, engine::Ref<AudioList>& audioList, ClipListWait how) {
  auto usable = [&] { return audioList && (!how.needClips || audioList->GetLenth() > 0); };
  co_await engine::end_of_frame;
  while (true) {
    // With needClips, an empty list is stored but does not end the loop, so take is asked again at
    // the next end of frame.
    if (!usable())
      if (AudioList* list = take()) audioList = engine::Ref<AudioList>(list);
    if (usable()) break;
    co_await engine::end_of_frame;
  }
  if (how.settle) co_await engine::end_of_frame;
}

engine::Routine WaitForClipList(engine::Ref<Audio_Controller>& audioCon, engine::Ref<AudioList>& audioList) {
  co_await WaitForClipList([&audioCon]() -> AudioList* { return audioCon ? audioCon->audioList.get() : nullptr; },
                           audioList, {.needClips = true});
}

// The old music stops before the lookup, so a missing "bgm" leaves the scene without music rather
// than with the previous tune.
void PlaySceneMusic(Audio_Controller& audioCon, AudioList& audioList, const SoundNameTable& soundNameDic,
                    OnMissingSound onMissing) {
  audioCon.BgmSndStop();
  try {
    auto clip = ClipOfKey(&audioList, soundNameDic, "bgm");
    audioCon.bgmSndItem =
        AudioManager::Main()->PlayNewSoundClip(clip, soundNameDic.at("bgm"), 1.0f, true, false, nullptr);
  } catch (const SoundLookupError&) {
    if (onMissing == OnMissingSound::Throw) throw;
  }
}
