#pragma once
#include "engine/core/component.hpp"

// Marks a family member's place in the scene data; no behaviour of its own.
class vemo_b_kor_game_08_Item : public engine::Component {};
