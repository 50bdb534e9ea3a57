#pragma once
#include <string>
#include <string_view>
#include <vector>

// Scene and game root names: the project folder followed by a suffix ("vemo_b_kor" + "_Main").
namespace scene_names {

inline constexpr std::string_view kProjectFolder = "vemo_b_kor";

inline constexpr std::string_view kPermission = "_Permission";
inline constexpr std::string_view kStart = "_Start";
inline constexpr std::string_view kIntro = "_Intro";
inline constexpr std::string_view kLoading = "_Loading";
inline constexpr std::string_view kHome = "_Home";
inline constexpr std::string_view kMain = "_Main";  // the shelf
inline constexpr std::string_view kVideo = "_Video";
inline constexpr std::string_view kContaner = "_Contaner";  // places a volume's game root
inline constexpr std::string_view kGallery = "_Gallery";
inline constexpr std::string_view kParents = "_Parents";
inline constexpr std::string_view kLetters = "_Letters";  // the letters corner
// Not a scene: a volume's game root is this followed by the volume number in two digits.
inline constexpr std::string_view kGameRoot = "_game_";

// `project` followed by `suffix`.
inline std::string Name(std::string_view suffix, std::string_view project = kProjectFolder) {
  std::string name(project);
  name += suffix;
  return name;
}

// A suffix without its underscores, as it stands among the parts of a name ("_game_" → "game").
constexpr std::string_view Word(std::string_view suffix) {
  while (!suffix.empty() && suffix.front() == '_') suffix.remove_prefix(1);
  while (!suffix.empty() && suffix.back() == '_') suffix.remove_suffix(1);
  return suffix;
}

// The suffix of volume `volume`'s game root ("_game_05").
std::string GameRoot(int volume);

// Parts of a scene or object name split at "_" ("vemo_b_kor_game_03" → vemo, b, kor, game, 03).
std::vector<std::string> split_name(std::string_view name);

}  // namespace scene_names
