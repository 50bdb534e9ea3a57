#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "audio/audio_list.hpp"
#include "audio/sound.hpp"
#include "engine/core/component.hpp"

// Sound helpers shared by the page manager and the pages of a game.

using SoundNameTable = std::map<std::string, std::string>;

// The clip of `key`: key -> clip name -> clip of the list. A missing list, key or clip name
// is logged and throws SoundLookupError, so the caller stops there.
std::shared_ptr<engine::audio::Clip> ClipOfKey(AudioList* list, const SoundNameTable& names, const std::string& key);

// Plays the clip of `key` once at volume 1 through the playback pool (clip name as sound
// name, no loop, no interruption, no callback) and returns the playing sound.
std::shared_ptr<Sound> PlayKeyOnceSound(AudioList* list, const SoundNameTable& names, const std::string& key);

// Length in seconds of the clip of `key`; 0 for an entry without a clip.
double KeyClipLength(AudioList* list, const SoundNameTable& names, const std::string& key);

// Waits `delay` seconds of game time, then runs `action` if there is one.
engine::Routine DelayThen(double delay, std::function<void()> action);

// The routine name of every pending follow-up of a sound.
inline constexpr const char* kNaSoundDelayCall = "NaSoundDelayCall";

// The sound-then-action rule of pages: drops the owner's pending follow-up, plays `key`
// once and, with an action, runs it after the clip's length plus `delay`.
std::shared_ptr<Sound> CallSoundThen(engine::Component& owner, AudioList* list, const SoundNameTable& names,
                                     const std::string& key, std::function<void()> action, double delay);
