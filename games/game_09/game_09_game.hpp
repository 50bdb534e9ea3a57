#pragma once
#include "game/game_descriptor.hpp"

// Volume 9: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_09;
using vemo_b_kor_game_09_ObjectManager = VolumeObjectManager<vemo_b_kor_game_09>;
