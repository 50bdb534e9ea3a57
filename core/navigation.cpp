#include "core/navigation.hpp"

#include <cstdio>

#include "core/data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace navigation {

namespace {

std::string two_decimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

// Loads `name` with its activation held until the progress reaches 0.9, then lets it take over.
engine::Routine LoadRoutine(DataManager& dm, std::string name) {
  engine::log::info("about to " + name + " load!");
  auto op = engine::Runtime::current().scenes().load_async(name);
  op->allow_scene_activation = false;
  while (!op->failed() && op->progress() < 0.9f) {
    engine::log::info("loading " + two_decimals(op->progress()));
    co_await engine::next_frame;
  }
  if (op->failed()) {
    // Nothing will finish this navigation: take the cover away so the app stays usable.
    engine::log::error("scene " + name + " cannot be loaded: " + op->error());
    dm.SetDupgePopupVisible(false);
    co_return;
  }
  op->allow_scene_activation = true;
  engine::log::info(name + " loaded!!");
}

}  // namespace

std::string SceneName(const DataManager& dm, std::string_view suffix) {
  return scene_names::Name(suffix, dm.projectFolder);
}

void Go(DataManager& dm, const Step& step) {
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
  dm.SetDupgePopupVisible(true);
  dm.start_routine("LoadRoutine", LoadRoutine(dm, std::move(scene)));
}

}  // namespace navigation
