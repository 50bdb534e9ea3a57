#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "audio/sound.hpp"
#include "engine/core/component.hpp"

// The one "play a sound, then act" rule of the app and the one wait for a scene's clip list.

using SoundNameTable = std::map<std::string, std::string>;

inline constexpr const char* kNaSoundDelayCall = "NaSoundDelayCall";

// What a missing sound (no key in the table, no clip in the list) does; always logged. A list
// not yet there is no fault: nothing plays and a follow-up runs as after a silent clip.
enum class OnMissingSound {
  RunAnyway,  // nothing plays; the follow-up still runs after `delay`, as after a silent clip
  Drop,       // nothing plays and the follow-up is dropped
  Throw,      // SoundLookupError is thrown: the caller's step ends there
};

// The clip of `key`: key -> clip name -> clip of the list. A key or clip missing is logged
// and throws SoundLookupError; without a list yet (the scene's first frames) it is null.
std::shared_ptr<engine::audio::Clip> ClipOfKey(AudioList* list, const SoundNameTable& names, const std::string& key);

// Cancels the owner's pending `routine`, plays the clip of `key` (looked up in `names`) once
// at volume 1 through the playback pool (clip name as sound name, no loop, no interruption)
// and, with `then`, runs it in the owner's routine `routine` after the clip's length plus
// `delay` seconds. Returns the playing sound (null when missing and not thrown).
std::shared_ptr<Sound> PlayThen(engine::Component& owner, AudioList* list, const SoundNameTable& names,
                                const std::string& key, std::function<void()> then, double delay,
                                const std::string& routine, OnMissingSound onMissing);

// Plays the clip of `key` once without a follow-up; null when missing (and not thrown).
std::shared_ptr<Sound> PlayKeySound(AudioList* list, const SoundNameTable& names, const std::string& key,
                                    OnMissingSound onMissing);

// Starts `then` in the owner's routine `routine` after the sound's clip length plus `delay`.
void AfterSound(engine::Component& owner, const std::shared_ptr<Sound>& sound, std::function<void()> then, double delay,
                const std::string& routine = kNaSoundDelayCall);

// Shell form: plays `key` once; returns the clip's length in seconds (0 when missing, logged).
double PlayKeyOnce(AudioList* list, const SoundNameTable& soundNameDic, const std::string& key);

// Shell form of the rule for a key: a missing sound still runs `then` after `delay`.
void PlayKeyThen(engine::Component& owner, AudioList* list, const SoundNameTable& soundNameDic, const std::string& key,
                 std::function<void()> then, double delay = 0);

// Shell form for a clip name: a missing clip gives nullptr and `then` does not run.
std::shared_ptr<Sound> PlayClipThen(engine::Component& owner, AudioList* list, const std::string& clipName,
                                    std::function<void()> then, double delay = 0,
                                    const std::string& routine = kNaSoundDelayCall);

// How a wait for the clip list ends.
struct ClipListWait {
  bool needClips = false;  // a list without clips does not count
  bool settle = false;     // one more end of frame after the list was taken
};

// Waits until the end of the frame, then takes the list from `take` at each end of frame
// until there is one (as `settle` and `needClips` say), copying it into `audioList`.
engine::Routine WaitForClipList(std::function<AudioList*()> take, engine::Ref<AudioList>& audioList, ClipListWait how);

// The shell's wait: the controller's list, with clips, no settling frame.
engine::Routine WaitForClipList(engine::Ref<Audio_Controller>& audioCon, engine::Ref<AudioList>& audioList);

// Stops the controller's music and plays the clip of "bgm" looping, kept as its bgmSndItem.
// A missing "bgm" is logged when `onMissing` is not Throw.
void PlaySceneMusic(Audio_Controller& audioCon, AudioList& audioList, const SoundNameTable& soundNameDic,
                    OnMissingSound onMissing = OnMissingSound::Drop);
