#include "audio/sound_then.hpp"

#include "audio/audio_manager.hpp"
#include "engine/core/log.hpp"

namespace {
constexpr const char* kDelayRoutine = "NaSoundDelayCall";

std::shared_ptr<engine::audio::Clip> clip_of(AudioList* list, const std::map<std::string, std::string>& dic,
                                              const std::string& key) {
  if (!list) throw SoundLookupError("no clip list for " + key);
  auto it = dic.find(key);
  if (it == dic.end()) throw SoundLookupError("no sound name for " + key);
  return list->GetAudioClip(it->second);
}
}  // namespace

double PlayKeyOnce(AudioList* list, const std::map<std::string, std::string>& soundNameDic, const std::string& key) {
  try {
    auto clip = clip_of(list, soundNameDic, key);
    AudioManager::Main()->PlayNewSoundClip(clip, soundNameDic.at(key), 1.0f, false, false, nullptr);
    return clip ? clip->length() : 0.0;
  } catch (const std::exception& e) {
    engine::log::error(std::string("sound ") + key + ": " + e.what());
    return 0.0;
  }
}

void PlayKeyThen(engine::Component& owner, AudioList* list, const std::map<std::string, std::string>& soundNameDic,
                 const std::string& key, std::function<void()> then, double delay) {
  owner.stop_routine(kDelayRoutine);
  const double length = PlayKeyOnce(list, soundNameDic, key);
  if (then) owner.start_routine(kDelayRoutine, engine::call_after(length + delay, std::move(then)));
}

std::shared_ptr<Sound> PlayClipThen(engine::Component& owner, AudioList* list, const std::string& clipName,
                                    std::function<void()> then, double delay, const std::string& routine) {
  owner.stop_routine(routine);
  try {
    if (!list) throw SoundLookupError("no clip list for " + clipName);
    auto clip = list->GetAudioClip(clipName);
    auto sound = AudioManager::Main()->PlayNewSoundClip(clip, clipName, 1.0f, false, false, nullptr);
    if (then) owner.start_routine(routine, engine::call_after((clip ? clip->length() : 0.0) + delay, std::move(then)));
    return sound;
  } catch (const SoundLookupError& e) {
    engine::log::error(std::string("sound ") + clipName + ": " + e.what());
    return nullptr;
  }
}

engine::Routine WaitForClipList(engine::Ref<Audio_Controller>& audioCon, engine::Ref<AudioList>& audioList) {
  co_await engine::end_of_frame;
  while (!audioList || audioList->GetLenth() == 0) {
    if (audioCon && audioCon->audioList) audioList = engine::Ref<AudioList>(audioCon->audioList.get());
    if (audioList && audioList->GetLenth() > 0) break;
    co_await engine::end_of_frame;
  }
}

void PlaySceneMusic(Audio_Controller& audioCon, AudioList& audioList,
                    const std::map<std::string, std::string>& soundNameDic) {
  audioCon.BgmSndStop();
  try {
    auto clip = clip_of(&audioList, soundNameDic, "bgm");
    audioCon.bgmSndItem = AudioManager::Main()->PlayNewSoundClip(clip, soundNameDic.at("bgm"), 1.0f, true, false, nullptr);
  } catch (const std::exception& e) {
    engine::log::error(std::string("scene music: ") + e.what());
  }
}
