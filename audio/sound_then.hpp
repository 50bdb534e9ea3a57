#pragma once
#include <functional>
#include <map>
#include <string>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"

// Plays the clip of `key` (through the scene's sound-name table) once at volume 1 through
// the playback pool. Returns the clip's length in seconds; 0 when the key or clip is
// missing (logged).
double PlayKeyOnce(AudioList* list, const std::map<std::string, std::string>& soundNameDic, const std::string& key);

// The sound-then-action rule: cancels the owner's pending "NaSoundDelayCall", plays `key`
// once and, when given, runs `then` after the clip's length plus `delay` seconds.
void PlayKeyThen(engine::Component& owner, AudioList* list, const std::map<std::string, std::string>& soundNameDic,
                 const std::string& key, std::function<void()> then, double delay = 0);

// Plays the clip `clipName` once at volume 1 and, when given, runs `then` after its length
// plus `delay` seconds (in the owner's routine `routine`, cancelled first). A missing clip
// is logged and gives nullptr; `then` does not run.
std::shared_ptr<Sound> PlayClipThen(engine::Component& owner, AudioList* list, const std::string& clipName,
                                    std::function<void()> then, double delay = 0,
                                    const std::string& routine = "NaSoundDelayCall");

// Waits (end of frame after end of frame) until the controller has a clip list with clips,
// then copies it into `audioList`.
engine::Routine WaitForClipList(engine::Ref<Audio_Controller>& audioCon, engine::Ref<AudioList>& audioList);

// Stops the controller's music and plays the clip of "bgm" looping, kept as its bgmSndItem.
void PlaySceneMusic(Audio_Controller& audioCon, AudioList& audioList,
                    const std::map<std::string, std::string>& soundNameDic);
