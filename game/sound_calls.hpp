#pragma once
#include <string>

#include "audio/sound_then.hpp"

// Sound rules of the games: a missing sound is an error of the game data; the lookup throws
// and the operation that asked for the sound stops there.
inline constexpr OnMissingSound kGameSoundRule = OnMissingSound::Throw;

// Length in seconds of the clip of `key`; 0 for an entry without a clip.
double KeyClipLength(AudioList* list, const SoundNameTable& names, const std::string& key);
