#pragma once
#include "game/game_descriptor.hpp"

// Volume 11: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_11;
using vemo_b_kor_game_11_ObjectManager = VolumeObjectManager<vemo_b_kor_game_11>;
