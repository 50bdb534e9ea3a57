#pragma once
#include "game/game_descriptor.hpp"

// Volume 12: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_12;
using vemo_b_kor_game_12_ObjectManager = VolumeObjectManager<vemo_b_kor_game_12>;
