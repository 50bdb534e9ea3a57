#pragma once
#include "game/game_descriptor.hpp"

// Volume 5: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_05;
using vemo_b_kor_game_05_ObjectManager = VolumeObjectManager<vemo_b_kor_game_05>;
