#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_then.hpp"

// Sound rules of the games: a missing sound is an error of the game data; the lookup throws
// and the operation that asked for the sound stops there.
inline constexpr OnMissingSound kGameSoundRule = OnMissingSound::Throw;

// Length in seconds of the clip of `key`; 0 for an entry without a clip.
double KeyClipLength(AudioList* list, const SoundNameTable& names, const std::string& key);

// Plays one key (as a rule into the narration slot) and returns its sound.
using SpeakKey = std::function<std::shared_ptr<Sound>(const std::string&)>;

// Routine: after `leadIn` s speaks each key when the one before has ended, then runs `then`
// `tail` s after the last.
engine::Routine SpeakInTurn(SpeakKey speak, std::vector<std::string> keys, double leadIn, double tail,
                            std::function<void()> then);
