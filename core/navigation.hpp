#pragma once
#include <string>
#include <string_view>

#include "core/scene_names.hpp"

class DataManager;

// Scene changes through the app state: the target goes into `nextSceneName`, the back scene into
// `backSceneName`, the cover comes up and the app state loads the scene in between, which then
// takes the change to the target (the loading scene) or places the game root (the container).
namespace navigation {

// One navigation step. Names are suffixes after the app state's project folder (scene_names),
// read during the call only.
struct Step {
  std::string_view next = {};                    // the target; empty leaves `nextSceneName` as it is
  std::string_view back = {};                    // the back scene; empty leaves `backSceneName`
  std::string_view via = scene_names::kLoading;  // the scene loaded now
  bool logNext = false;                          // write the target's full name to the log first
};

// `suffix` after the app state's project folder.
std::string SceneName(const DataManager& dm, std::string_view suffix);

// Writes the step into the app state and loads `via`; dropped while a change is under way.
void Go(DataManager& dm, const Step& step);

// The title-song video, played by the video scene.
inline constexpr std::string_view kTitleSongVideo = "vemo_b_kor_titleSong.mp4";

// The title-song tab's video: the shelf reopens on that tab, the video scene plays the title song
// and returns to `back`.
void GoToTitleSong(DataManager& dm, std::string_view back);

// Starts the change to the scene `scene` unless one is under way: logs "Load Scene: <scene>",
// shows the cover and runs the load routine on the app state, which outlives the old scene.
void Load(DataManager& dm, std::string scene);

}  // namespace navigation
