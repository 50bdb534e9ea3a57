#pragma once
#include "game/game_descriptor.hpp"

// Volume 4: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_04;
using vemo_b_kor_game_04_ObjectManager = VolumeObjectManager<vemo_b_kor_game_04>;
