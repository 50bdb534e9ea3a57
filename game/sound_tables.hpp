#pragma once
#include "game/sound_calls.hpp"

// The fixed sound-key table of a volume game (1 to 12): the keys every volume shares plus
// the game's own. Any other volume number gives an empty table.
SoundNameTable VolumeSoundTable(int volume);
