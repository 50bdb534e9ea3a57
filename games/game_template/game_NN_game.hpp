#pragma once
#include "game/game_descriptor.hpp"

// Volume NN: its descriptor (sound keys, registration) and its page manager.
extern const GameDescriptor vemo_b_kor_game_NN;
using vemo_b_kor_game_NN_ObjectManager = VolumeObjectManager<vemo_b_kor_game_NN>;
