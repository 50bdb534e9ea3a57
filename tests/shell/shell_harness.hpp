#pragma once
// The app state, sound and shell scenes built from scene data in a temp app data folder.
#include <gtest/gtest.h>

#include "audio/register_types.hpp"
#include "core/register_types.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/input/register_types.hpp"
#include "engine/render/register_types.hpp"
#include "engine/tween/module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "shell/back_popup_controll.hpp"
#include "shell/dupge_message.hpp"
#include "shell/enter_load_page.hpp"
#include "shell/home_object_manager.hpp"
#include "shell/register_types.hpp"
#include "shell/sound_toggle_setting.hpp"
#include "shell/ui_btn_controll.hpp"
#include "tests/core/app_harness.hpp"
#include "tests/engine/audio/media_files.hpp"

class ShellTest : public ::testing::Test {
 public:
  // Runs once for a suite. The file names must match the audioClip entries in the scene texts,
  // which are relative to this folder.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    make_tone(folder_->path() / "Sound/BtnSnd.wav", 0.25);
    make_tone(folder_->path() / "Sound/bgm.wav", 1.0);
    auto& registry = engine::TypeRegistry::global();
    engine::render::register_types(registry);
    engine::input::register_types(registry);
    engine::ui::register_types(registry);
    audio::register_types(registry);
    core::register_types(registry);
    shell::register_types(registry);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

 protected:
  // The app is named after the running test.
  ShellTest() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}


  // An offline launch with the start scene; `scenes` maps scene names to documents.
  void launch(const std::map<std::string, std::string>& scenes) {
    // Scenes are added before the start scene is requested. A failed wait for the intro ends just
    // this method, so the calling test still goes on.
    engine::Config c;
    c.offline = true;
    app.launch(c, [&](engine::SceneManager& manager) {
      manager.add("vemo_b_kor_Start", [] { return test_support::start_scene_roots(); });
      manager.add("vemo_b_kor_Intro", [] { return test_support::marker_scene("vemo_b_kor_Intro"); });
      for (const auto& [name, text] : scenes) {
        // Parsed once, then captured by value: the builder runs later, after this loop and the
        // caller's map may be gone, and builds new objects on every load.
        const auto doc = engine::parse_document(text, name + ".json");
        manager.add(name, [doc, name] {
          return engine::build_objects(doc, name + ".json", &engine::Runtime::current().resources());
        });
      }
      manager.load("vemo_b_kor_Start");
    }, {engine::Module::tween, engine::Module::audio});
    app.runtime().resources().set_root(folder_->path());
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Intro"; }, 100));
    DataManager::current->SetDupgePopupVisible(false);  // what the intro does once its video is up
  }

  // Navigates through the loading scene the way the app does.
  void go_through_loading(const std::string& target) {
    // GoToLoad is told the loading scene alone, so the real target has to be stored beforehand.
    DataManager::current->nextSceneName = target;
    DataManager::current->GoToLoad("vemo_b_kor_Loading");
  }

  // A tap as the input pipeline delivers it.
  static void tap(engine::ui::Button* b) { b->on_pointer_click(engine::ui::PointerEventData{}); }

  // The part before the first slash names a root object and the rest is searched below it:
  // "Pages/Page_0" looks for "Page_0" under the root "Pages". A path without a slash returns the
  // root itself, and an unknown root gives null.
  engine::Object* find(const std::string& path) {
    for (engine::Object* root : {app.runtime().find_root(path.substr(0, path.find('/')))})
      if (root) return path.find('/') == std::string::npos ? root : root->find(path.substr(path.find('/') + 1));
    return nullptr;
  }

  // Owned by the suite functions above: created in the set-up, deleted and reset to null in the
  // tear-down, so the next suite starts with a new folder.
  static inline TempFolder* folder_ = nullptr;
  test_support::AppHarness app;
};

// The clip list and sound controller every shell scene carries.
inline const char* kSoundObjects = R"(
  {"id": 900, "name": "Sounds", "tag": "AudioList",
   "components": [{"type": "AudioList", "fields": {"audioClip": ["Sound/BtnSnd.wav", "Sound/bgm.wav"]}}]},
  {"id": 901, "name": "Manager", "tag": "ObjectManager",
   "components": [{"type": "Audio_Controller", "id": 902}]})";

// A whole document, unlike kSoundObjects, which is a bare list of objects to be placed inside an
// "objects" array. The Slider reference points to the id of the ProgressBar component, not to its
// object.
inline const char* kLoadingScene = R"({"objects": [
  {"name": "Loading", "components": [{"type": "EnterLoadPage", "fields": {"Slider": {"ref": 2}}}],
   "children": [{"name": "Bar", "components": [{"type": "ProgressBar", "id": 2}]}]}]})";
