#pragma once
// The letters corner's pictures and narrations, made from the letters' data file
// (assets/letters/letters.json): manifests of the same form as assets/art and assets/sound.
#include <nlohmann/json.hpp>

namespace tobarin::pack {

// Sprites: a tile and a word picture per letter, and a guide and an ink picture per stroke.
nlohmann::json letter_art(const nlohmann::json& letters);

// Narrations: each letter's line and every syllable the builder can make, as it is said alone.
nlohmann::json letter_sounds(const nlohmann::json& letters);

}  // namespace tobarin::pack
