#pragma once
#include "game/game_descriptor.hpp"

// Volume 6: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_06;
using vemo_b_kor_game_06_ObjectManager = VolumeObjectManager<vemo_b_kor_game_06>;
