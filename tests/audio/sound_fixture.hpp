/*
 * Writes short tones into a temporary folder once per suite, then gives each test a runtime with
 * sound running and a loaded scene whose clip list reads those tones. Scenes are put together as
 * JSON text and registered by name; loading one is followed by a single step. Tests start sounds
 * by key, going from the controller's table to the clip list and on to the manager. The controller
 * pointer and the modules exist only once SetUp has run.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "audio/audio_manager.hpp"
#include "audio/register_types.hpp"
#include "tests/engine/audio/media_files.hpp"
#include "audio/sound.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/modules/module_scope.hpp"

// Clips made once by sox: name and length in seconds.
struct ToneFile {
  const char* path;
  double seconds;
};
// Two files share the stem bgm but last 1.0 and 0.3 seconds, so the length of a clip tells which
// of them it came from.
inline constexpr ToneFile kTones[] = {
    {"Sound/BtnSnd.wav", 0.2},     {"Sound/bgm.ogg", 1.0},    {"Sound/Nar_Good.ogg", 0.5},
    {"Sound/CollectSnd.wav", 0.25}, {"Sound/FireWork.wav", 0.4}, {"Other/bgm.wav", 0.3},
};

// A headless runtime with sound started and one scene "Game" holding the clip list
// (tag "AudioList") and the manager (tag "ObjectManager") with the usual table.
class SoundScene : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    for (const auto& t : kTones) make_tone(folder_->path() / t.path, t.seconds);
    audio::register_types(engine::TypeRegistry::global());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  // The resource root has to be set before the scene is loaded, because the clip paths in the
  // scene are relative to it.
  void SetUp() override {
    runtime.resources().set_root(folder_->path());
    engine::Config config;
    config.headless = true;
    modules_ = std::make_unique<engine::ModuleScope>(runtime, config, std::initializer_list<engine::Module>{engine::Module::audio});
    add_scene("Game", R"(["Sound/BtnSnd.wav","Sound/bgm.ogg",null,"Sound/Nar_Good.ogg","Sound/CollectSnd.wav","Sound/FireWork.wav"])");
    load("Game");
    controller = Audio_Controller::Current();
    ASSERT_TRUE(controller);
    controller->soundNameDic = {{"touch", "BtnSnd"},   {"bgm", "bgm"},          {"Nar_Good", "Nar_Good"},
                                {"collect", "CollectSnd"}, {"fx_FireWork", "FireWork"}, {"ghost", "NoSuchClip"}};
  }
  void TearDown() override { modules_.reset(); }

  // A scene with the clip list and the manager; `extra` adds root objects.
  void add_scene(const std::string& name, const std::string& clips, const std::string& extra = "") {
    // clips is pasted in as raw JSON, so it may hold null entries. extra directly follows the
    // second object and must begin with a comma unless it is empty.
    const std::string text = R"({"objects":[
        {"id":1,"name":"Sounds","tag":"AudioList","components":[{"type":"AudioList","fields":{"audioClip":)" +
                             clips + R"(}}]},
        {"id":2,"name":"Manager","tag":"ObjectManager","components":[{"type":"Audio_Controller"}]})" +
                             extra + "]}";
    // The text is parsed once, here; the scene function keeps a copy of the document and builds
    // new objects from it.
    const auto doc = engine::parse_document(text, name + ".json");
    runtime.scenes().add(name, [this, doc, name] {
      return engine::build_objects(doc, name + ".json", &runtime.resources());
    });
  }
  void load(const std::string& name) {
    runtime.scenes().load(name);
    runtime.step(engine::kFixedStep);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime.step(engine::kFixedStep);
  }
  // The usual convention: key -> clip name -> clip -> a new sound at volume 1.
  std::shared_ptr<Sound> play(const std::string& key, bool loop = false, bool interrupts = false,
                              Sound::Callback callback = nullptr) {
    // An unknown key throws std::out_of_range from at(), unlike PlayKey, which logs it and throws
    // SoundLookupError.
    const std::string clip_name = controller->soundNameDic.at(key);
    auto clip = controller->Audio_List()->GetAudioClip(clip_name);
    return AudioManager::Main()->PlayNewSoundClip(clip, clip_name, 1.0f, loop, interrupts, std::move(callback));
  }
  std::size_t outputs_on_pool() {
    return AudioManager::Main()->object()->get_components<engine::audio::AudioSource>().size();
  }

  static inline TempFolder* folder_ = nullptr;
  engine::Runtime runtime;
  std::unique_ptr<engine::ModuleScope> modules_;
  // Belongs to the scene loaded by SetUp; after loading another scene, take the controller from
  // Current() again.
  Audio_Controller* controller = nullptr;
};
