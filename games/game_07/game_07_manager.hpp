#pragma once
#include "engine/core/component.hpp"

// Marks the character of the game page in the scene data; no behaviour of its own.
class vemo_b_kor_game_07_manager : public engine::Component {};
