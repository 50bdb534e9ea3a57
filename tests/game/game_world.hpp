/*
 * Keeps one Runtime, with a ModuleScope built on top of it, for each test; launch() makes the pair
 * and finish() takes it down. Tests move it forward in fixed steps, so results do not hang on the
 * wall clock. They act and look through command(), which passes JSON text to the automation
 * handler; get(), sounds() and the sound helpers are built on that. The configuration, type
 * registry and log record are shared by the whole process, so launch() replaces the first and
 * notes its place in the last.
 */
#pragma once
// A headless world with rendering, input, UI, tweens, frame animations and sound running, and
// the game types registered, for the game framework and game tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.hpp"
#include "audio/register_types.hpp"
#include "audio/sound_commands.hpp"
#include "device/register_types.hpp"
#include "engine/anim/module.hpp"
#include "engine/anim/register_types.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/audio/clip.hpp"
#include "engine/audio/register_types.hpp"
#include "engine/automation/server.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/register_types.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/tween/module.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/register_types.hpp"
#include "games/register_types.hpp"
#include "games/registered_games.hpp"
#include "tests/support/voice_log.hpp"

namespace test_support {

// A fixture that needs content overrides SetUp() and calls launch() with a directory, as
// Playthrough does.
class GameWorld : public ::testing::Test {
 public:
  // A silent clip of `seconds` length.
  static std::shared_ptr<engine::audio::Clip> silence(const std::string& name, double seconds) {
    // Each frame takes two floats, so half a second needs about kSampleRate floats. A fraction of
    // a frame is cut off.
    const auto frames = static_cast<std::size_t>(seconds * engine::audio::kSampleRate);
    return std::make_shared<engine::audio::Clip>(name, std::vector<float>(frames * 2, 0.0f));
  }

 protected:
  void SetUp() override { launch(); }
  void TearDown() override { finish(); }

  // May be called again within a test, since the old world is finished first. An empty app_data
  // leaves the resource root as the runtime made it.
  void launch(const std::string& app_data = {}) {
    finish();
    engine::log::set_stderr(std::getenv("TOBARIN_TEST_LOG") != nullptr);
    // Drops whatever an earlier test set, such as data_dir, and must come before the runtime is
    // built.
    engine::config() = engine::Config{};
    engine::config().headless = true;
    engine::config().app_data = app_data;
    runtime_ = std::make_unique<engine::Runtime>();
    if (!app_data.empty()) runtime_->resources().set_root(app_data);
    auto& registry = engine::TypeRegistry::global();
    engine::render::register_types(registry);
    engine::input::register_types(registry);
    engine::ui::register_types(registry);
    engine::anim::register_types(registry);
    engine::audio::register_types(registry);
    audio::register_types(registry);
    device::register_types(registry);
    game::register_types(registry);
    games::register_types(registry);
    using engine::Module;
    // Render is not in this list; the check below makes sure that the scope holds it all the same.
    modules_ = std::make_unique<engine::ModuleScope>(
        *runtime_, engine::config(), std::initializer_list<Module>{Module::ui, Module::tween, Module::anim, Module::audio});
    ASSERT_TRUE(modules_->holds(Module::render));
    app::add_sound_commands();
    // Taken last, so logged_count() leaves out the lines logged while the world was set up.
    log_start_ = engine::log::record_size();
  }
  // Does nothing without a runtime, which lets launch() call it the first time. The modules were
  // built on the runtime and have to go before it.
  void finish() {
    if (!runtime_) return;
    modules_.reset();
    runtime_.reset();
  }

  engine::Runtime& rt() { return *runtime_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->step(engine::kFixedStep);
  }
  // Rounds to the nearest frame at 60 a second: 0.33 s is 19.8 frames and steps 20.
  void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
  engine::Json command(const engine::Json& request) {
    return engine::Json::parse(engine::automation::handle_line(*runtime_, request.dump()));
  }
  engine::Json get(const std::string& path, const std::string& component, const std::string& field) {
    auto reply = command({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}});
    // A failed lookup marks the test as failed but does not stop it; the caller gets a null value.
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
    return reply.value("value", engine::Json());
  }
  std::size_t logged_count(std::string_view text) const {
    std::size_t n = 0;
    // Counts lines, not occurrences: a line with the text twice adds one.
    for (const auto& line : engine::log::record_since(log_start_))
      if (line.text.find(text) != std::string::npos) ++n;
    return n;
  }
  // Names of the sounds playing now.
  engine::Json sounds() {
    auto reply = command({{"cmd", "sounds"}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
    return reply["sounds"];
  }
  std::vector<std::string> playing() {
    std::vector<std::string> out;
    // The reply also lists sounds that are not playing, so the flag decides. A name playing twice
    // appears twice.
    for (const auto& s : sounds())
      if (s["playing"].get<bool>()) out.push_back(s["name"].get<std::string>());
    return out;
  }
  bool is_playing(const std::string& name) {
    for (const auto& n : playing())
      if (n == name) return true;
    return false;
  }
  // Steps up to `frames` frames, each seen by `log`, until `done` holds (when given); whether it
  // does.
  bool listen(VoiceLog& log, int frames, const std::function<bool()>& done = nullptr) {
    // The condition is tested before each step and once more after the last, so one met on the
    // final frame still counts. With no condition all the frames run and the result is true.
    for (int i = 0; i < frames; ++i) {
      if (done && done()) return true;
      step();
      log.see(sounds());
    }
    return !done || done();
  }
  // How many sounds of that name were ever started.
  std::size_t started(const std::string& name) {
    std::size_t n = 0;
    for (const auto& s : sounds())
      if (s["name"] == name) ++n;
    return n;
  }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  // Declared after the runtime, so it is destroyed first even when finish() has not run.
  std::unique_ptr<engine::ModuleScope> modules_;
  std::size_t log_start_ = 0;
};

}  // namespace test_support
