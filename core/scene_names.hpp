#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace scene_names {

// Parts of a scene or object name split at "_" ("vemo_b_kor_game_03" → vemo, b, kor, game, 03).
std::vector<std::string> split_name(std::string_view name);

}  // namespace scene_names
