// Every scene and every game root that this build ships is loaded as the app loads it: every
// component type and field known, every reference, method binding and asset (sprite, clip,
// sound) resolved; and every key of a game's sound table names a clip of its clip list.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include "app/bootstrap.hpp"
#include "audio/audio_list.hpp"
#include "engine/anim/module.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/core/config.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/package/package.hpp"
#include "engine/render/render_system.hpp"
#include "game/object_manager.hpp"
#include "games/registered_games.hpp"

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return fs::path(TOBARIN_BINARY_DIR); }

// Walks the whole tree, since a clip list may sit on any object below the root. Empty clip slots
// are skipped, and names from several lists end up in one set.
void collect_clip_names(const engine::Object& o, std::set<std::string>& out) {
  if (auto* list = o.get_component<AudioList>())
    for (const auto& clip : list->audioClip)
      if (clip) out.insert(clip->name());
  for (const auto& child : o.children()) collect_clip_names(*child, out);
}

// Gives each test a fresh headless runtime whose resources come from the build's own app data,
// with the render, anim and audio modules running so that sprites, clips and sounds can be
// resolved.
class EveryDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    app::register_all_types();
    // The configuration is global to the process, so it is reset before the fields needed here are
    // set.
    engine::config() = engine::Config{};
    engine::config().headless = true;
    engine::config().app_data = (build_dir() / "appdata").string();
    runtime_ = std::make_unique<engine::Runtime>();
    runtime_->resources().set_root(engine::config().app_data);
    using engine::Module;
    modules_ = std::make_unique<engine::ModuleScope>(*runtime_, engine::config(),
                                                     std::initializer_list<Module>{Module::render, Module::anim, Module::audio});
    // A fatal failure in SetUp keeps the test body from running without a renderer.
    ASSERT_TRUE(modules_->holds(Module::render));
  }
  void TearDown() override {
    // The modules were built on the runtime, so they have to go before it.
    modules_.reset();
    runtime_.reset();
  }
  engine::Resources& resources() { return runtime_->resources(); }

  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::ModuleScope> modules_;
};

TEST_F(EveryDocument, EveryShellSceneLoads) {
  std::size_t scenes = 0;
  for (const auto& entry : fs::directory_iterator(build_dir() / "appdata" / "Scenes")) {
    const fs::path file = entry.path();
    // build.json lies in the same folder but is not loaded as a scene.
    if (file.extension() != ".json" || file.stem() == "build") continue;
    // Counted before loading, so a scene that fails is reported once as a failure and does not
    // also lower the count.
    ++scenes;
    try {
      auto prefab = engine::load_prefab(resources(), "Scenes/" + file.stem().string());
      const auto objects = engine::build_objects(prefab->document(), prefab->file(), &resources());
      // The catch below turns a loading error into a failure of this file only, and the remaining
      // scenes are still tried.
      EXPECT_FALSE(objects.empty()) << file;
    } catch (const std::exception& e) {
      ADD_FAILURE() << file << ": " << e.what();
    }
  }
  // A folder with few or no scenes would otherwise pass without checking anything.
  EXPECT_GE(scenes, 8u) << "the shell scenes";
}

TEST_F(EveryDocument, EveryGameRootLoadsFromItsPackageAndItsSoundTableIsInItsClipList) {
  std::size_t games = 0;
  for (const GameDescriptor* game : RegisteredGames()) {
    const std::string root = GameRootName(*game);
    SCOPED_TRACE(root);
    // The package is read from the build's content server folder, under the volume's digits and
    // the root's name.
    const fs::path bundle = build_dir() / "content-server" / "content" / VolumeDigits(*game) / (root + ".bundle");
    ASSERT_TRUE(fs::exists(bundle)) << "every volume has its package";
    auto package = engine::package::Package::open(bundle);
    ASSERT_TRUE(package);
    package->mount(resources());
    // Declared outside the try, so that after a loading error it is empty and the sound check is
    // skipped.
    std::shared_ptr<engine::Object> tree;
    try {
      tree = engine::load_prefab(resources(), "Game/" + root)->build(&resources());
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    // Only roots with this manager have their sound table compared and are counted as games; the
    // others just have to load.
    if (tree && tree->get_component<vemo_b_kor_game_ObjectManager>()) {
      ++games;
      std::set<std::string> clips;
      collect_clip_names(*tree, clips);
      // The table maps keys to clip names, and a key whose clip is not in the list would have
      // nothing to play.
      for (const auto& [key, clip] : GameSoundTable(*game))
        EXPECT_TRUE(clips.count(clip)) << "key \"" << key << "\": no clip \"" << clip << "\" in the clip list";
    }
    // The tree is dropped before its package is closed, so that nothing built from the package
    // outlives it.
    tree.reset();
    package->close();
  }
  EXPECT_GE(games, 2u) << "volumes 1 and 5 at least";
}

}  // namespace
