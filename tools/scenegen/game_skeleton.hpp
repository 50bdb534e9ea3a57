#pragma once
// The common skeleton of a game root (manager, clip list, camera, canvas with its layers,
// end popup with its buttons and fireworks) around a game's own pages.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenegen {

// Whether `doc` is a game's own part ({"game": {...}}) rather than a whole root ({"objects": [...]}).
bool is_game_part(const nlohmann::json& doc);

// The whole game root document for the volume root `root_name` ("vemo_b_kor_game_NN") from its
// part (see assets/games/README.md). A whole root is returned as it is. Throws
// std::runtime_error naming what is wrong. `shared_sounds` (the common clips every game has) join
// the clip list after the game's own; one the game lists itself is not listed twice.
nlohmann::json game_root(const nlohmann::json& doc, const std::string& root_name,
                         const std::vector<std::string>& shared_sounds = {});

}  // namespace scenegen
