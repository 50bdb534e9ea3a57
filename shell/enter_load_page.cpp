/*
 * Loads the next scene in the background while the bar follows its progress. The routine holds the
 * scene back until the bar has been set to full, then GotoNextScen hides the popup and lets the
 * scene start.
 */
#include "shell/enter_load_page.hpp"

#include "core/data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

void EnterLoadPage::start() {
  DataManager* dm = DataManager::current.get();
  if (!dm) {
    engine::log::error("loading scene without the app state");
    return;
  }
  engine::log::info(dm->nextSceneName);
  start_routine("LoadRoutine", LoadRoutine(dm->nextSceneName));
}

void EnterLoadPage::set_bar(float value) {
  if (Slider) Slider->set_value(value);
}

engine::Routine EnterLoadPage::LoadRoutine(std::string scene) {
  engine::log::info("about to " + scene + " load!");
  op = engine::Runtime::current().scenes().load_async(scene);
  // Without this the new scene could take over before the full bar is seen.
  op->allow_scene_activation = false;
  while (op->progress() < 0.9f && !op->is_done()) {
    set_bar(op->progress());
    co_await engine::end_of_frame;
  }
  set_bar(1.0f);
  // These two waits give the full bar a frame on screen.
  co_await engine::end_of_frame;
  co_await engine::next_frame;
  GotoNextScen();
}

void EnterLoadPage::GotoNextScen() {
  if (DataManager* dm = DataManager::current.get()) dm->SetDupgePopupVisible(false);
  if (op) op->allow_scene_activation = true;
  engine::log::info("Scene Load End2");
}

void EnterLoadPage::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip) return;
  // The name is logged up to its first space: "Door (1)" becomes "Door".
  const std::string& name = clip->object()->name();
  engine::log::info(name.substr(0, name.find(' ')) + " : " + clip->current_sequence());
}

