/*
 * Starts engine modules through scopes and checks which ones run, what they bring along and when
 * they stop. A scope is built from a list of modules, adds those they depend on, and releases them
 * all when destroyed. The tests compare what a scope says it holds with what the modules
 * themselves report as running. Overlapping scopes share a running module, and it stops with the
 * last scope that holds it.
 */
#include "engine/modules/module_scope.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"
#include "engine/net/http.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/store.hpp"
#include "engine/tween/module.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Module;

// The order matters twice: held() returns modules in it, and the name test pairs it with its texts
// by position.
constexpr Module kAll[] = {Module::render, Module::input, Module::ui,    Module::tween,  Module::anim,
                           Module::audio,  Module::net,   Module::store, Module::device, Module::video};

engine::Config headless_config(const fs::path& data_dir) {
  engine::Config c;
  c.headless = true;
  // A small screen keeps the frame drawn by the capture below cheap.
  c.screen_width = 64;
  c.screen_height = 48;
  c.data_dir = data_dir.string();
  return c;
}

// Gives the modules in the order of kAll, not in the order asked for. Asking for store and net
// therefore yields net, store, and expected lists must be written that way.
std::vector<Module> held(const engine::ModuleScope& scope) {
  std::vector<Module> out;
  for (Module m : kAll)
    if (scope.holds(m)) out.push_back(m);
  return out;
}

class ModuleScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tobarin_module_scope_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    config_ = headless_config(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  engine::Config config_;
  engine::Runtime runtime_;
};

// A module comes with what it needs; nothing else starts, and everything stops with the scope.
TEST_F(ModuleScopeTest, StartsTheAskedModulesWithWhatTheyNeed) {
  struct Case {
    std::initializer_list<Module> asked;
    std::vector<Module> held;
  };
  // ui needs render and input, while video needs render and audio but not input. The last case
  // names needed modules explicitly and after ui, which must change nothing.
  const Case cases[] = {
      {{Module::tween}, {Module::tween}},
      {{Module::ui}, {Module::render, Module::input, Module::ui}},
      {{Module::video}, {Module::render, Module::audio, Module::video}},
      {{Module::store, Module::net}, {Module::net, Module::store}},
      {{Module::ui, Module::render, Module::input}, {Module::render, Module::input, Module::ui}},
  };
  for (const Case& c : cases) {
    std::string names;
    for (Module m : c.asked) names += std::string(engine::module_name(m)) + " ";
    SCOPED_TRACE(names);
    {
      engine::ModuleScope scope(runtime_, config_, c.asked);
      EXPECT_EQ(held(scope), c.held);
      auto has = [&](Module m) { return std::find(c.held.begin(), c.held.end(), m) != c.held.end(); };
      // Asks the modules themselves, independently of holds(), so a scope that claims a module
      // without starting it would fail, as would one that starts too much.
      EXPECT_EQ(engine::render::running(), has(Module::render));
      EXPECT_EQ(engine::tween::started(), has(Module::tween));
      EXPECT_EQ(engine::net::started(), has(Module::net));
      EXPECT_EQ(engine::store::started(), has(Module::store));
    }
    // The scope has ended with the block above. Everything must be off here, also so that the next
    // case starts from nothing.
    EXPECT_FALSE(engine::render::running());
    EXPECT_FALSE(engine::tween::started());
    EXPECT_FALSE(engine::net::started());
    EXPECT_FALSE(engine::store::started());
  }
}

// Scopes count their modules: an inner scope leaves running what an outer one still holds,
// and does not start it again.
TEST_F(ModuleScopeTest, TheLastScopeHoldingAModuleStopsIt) {
  auto outer = std::make_unique<engine::ModuleScope>(runtime_, config_, std::initializer_list<Module>{Module::render});
  ASSERT_TRUE(engine::render::running());
  // Taken as a base because the count need not be zero at this point. The capture then draws
  // exactly one frame.
  const auto frames = engine::render::frames_drawn();
  (void)engine::render::capture_frame();
  ASSERT_EQ(engine::render::frames_drawn(), frames + 1);
  {
    // ui needs render, which the outer scope already runs, while store is new and belongs to the
    // inner scope alone.
    engine::ModuleScope inner(runtime_, config_, {Module::ui, Module::store});
    EXPECT_EQ(held(inner), (std::vector<Module>{Module::render, Module::input, Module::ui, Module::store}));
    // Started again, the renderer would count its frames from zero.
    EXPECT_EQ(engine::render::frames_drawn(), frames + 1);
    EXPECT_TRUE(engine::store::started());
  }
  // The inner scope held render too, but its end only gives up its own share. The store had no
  // other holder and stops.
  EXPECT_TRUE(engine::render::running());
  EXPECT_FALSE(engine::store::started());
  outer.reset();
  EXPECT_FALSE(engine::render::running());
}

TEST(ModuleNames, AreTheEngineFolders) {
  // Must follow the order of kAll and have an entry for each of its modules, since the loop runs
  // over kAll and reads the text at the same index.
  const char* want[] = {"render", "input", "ui", "tween", "anim", "audio", "net", "store", "device", "video"};
  for (std::size_t i = 0; i < std::size(kAll); ++i) EXPECT_STREQ(engine::module_name(kAll[i]), want[i]);
}

}  // namespace
