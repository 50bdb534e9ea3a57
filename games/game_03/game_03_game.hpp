#pragma once
#include "game/game_descriptor.hpp"

// Volume 3: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_03;
using vemo_b_kor_game_03_ObjectManager = VolumeObjectManager<vemo_b_kor_game_03>;
