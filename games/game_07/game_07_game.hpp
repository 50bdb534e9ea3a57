#pragma once
#include "game/game_descriptor.hpp"

// Volume 7: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_07;
using vemo_b_kor_game_07_ObjectManager = VolumeObjectManager<vemo_b_kor_game_07>;
