#pragma once
#include "game/game_descriptor.hpp"

// Volume 8: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_08;
using vemo_b_kor_game_08_ObjectManager = VolumeObjectManager<vemo_b_kor_game_08>;
