#pragma once
#include "game/game_descriptor.hpp"

// Volume 10: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_10;
using vemo_b_kor_game_10_ObjectManager = VolumeObjectManager<vemo_b_kor_game_10>;
