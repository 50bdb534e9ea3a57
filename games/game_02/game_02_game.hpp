#pragma once
#include "game/game_descriptor.hpp"

// Volume 2: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_02;
using vemo_b_kor_game_02_ObjectManager = VolumeObjectManager<vemo_b_kor_game_02>;
