#pragma once
#include "game/game_descriptor.hpp"

// Volume 1: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_01;
using vemo_b_kor_game_01_ObjectManager = VolumeObjectManager<vemo_b_kor_game_01>;
