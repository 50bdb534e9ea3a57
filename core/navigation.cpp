/*
 * Turns a navigation step into full scene names in the app state, then starts the load that
 * carries it out. Go fills in the names and hands the scene to Load, which raises the cover and
 * starts the routine.
 */
#include "core/navigation.hpp"

#include "core/data_manager.hpp"
#include "core/load_scene_routine.hpp"
#include "engine/core/log.hpp"

namespace navigation {

std::string SceneName(const DataManager& dm, std::string_view suffix) {
  return scene_names::Name(suffix, dm.projectFolder);
}

void Go(DataManager& dm, const Step& step) {
  // An empty suffix is skipped because expanding it would store the bare project folder as a scene
  // name.
  if (!step.next.empty()) dm.nextSceneName = SceneName(dm, step.next);
  if (!step.back.empty()) dm.backSceneName = SceneName(dm, step.back);
  if (step.logNext) engine::log::info(dm.nextSceneName);
  Load(dm, SceneName(dm, step.via));
}

void GoToTitleSong(DataManager& dm, std::string_view back) {
  DataManager::isFirstTabIndex = 1;
  dm.videoUrl = kTitleSongVideo;
  dm.currentVideoType = VideoType::Title;
  Go(dm, {.next = scene_names::kVideo, .back = back});
}

void Load(DataManager& dm, std::string scene) {
  engine::log::info("Load Scene: " + scene);
  if (DataManager::isDupge) return;
  engine::log::info(" gotoLoad ");
  // Raised before the routine starts, so the failure callback finds the cover already up.
  dm.SetDupgePopupVisible(true);
  // Nothing will finish a navigation whose scene cannot load: the cover goes so the app stays usable.
  dm.start_routine("LoadRoutine", LoadSceneRoutine(std::move(scene), [&dm] { dm.SetDupgePopupVisible(false); }));
}

}  // namespace navigation
