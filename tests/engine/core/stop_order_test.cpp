/*
 * Checks that the network, store and device modules can be stopped in any order, before or after
 * the runtime they were started on is destroyed. The first part tries every combination. The
 * second stops a module whose runtime is gone while another module runs on a new one, and uses a
 * toast to show that the new runtime's hooks still work.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/device.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/net/http.hpp"
#include "engine/store/store.hpp"

namespace {

namespace fs = std::filesystem;

struct Module {
  const char* name;
  std::function<void(engine::Runtime&, const fs::path&)> start;
  // Takes no runtime, so a module has to know by itself whether the one it was started on still
  // exists.
  std::function<void()> stop;
};

const std::array<Module, 3>& modules() {
  static const std::array<Module, 3> all = {{
      {"net", [](engine::Runtime& rt, const fs::path&) { engine::net::start(rt); }, [] { engine::net::stop(); }},
      {"store", [](engine::Runtime& rt, const fs::path& dir) { engine::store::start(rt, dir); },
       [] { engine::store::stop(); }},
      {"device",
       [](engine::Runtime& rt, const fs::path&) {
         engine::Config c;
         c.headless = true;
         engine::device::start(rt, c);
       },
       [] { engine::device::stop(); }},
  }};
  return all;
}

// Modules stopped before or after their runtime is gone, in every order; a later runtime
// (often at the same address) keeps every hook of its own modules.
TEST(ModuleStop, AnyOrderBeforeOrAfterTheRuntimeIsGone) {
  const fs::path dir = fs::temp_directory_path() / ("tobarin_modules_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // next_permutation() visits all six orders only when it starts from the sorted one. With both
  // runtime choices that makes twelve rounds.
  std::array<int, 3> order = {0, 1, 2};
  do {
    for (const bool runtime_first : {false, true}) {
      SCOPED_TRACE(std::string(modules()[order[0]].name) + "," + modules()[order[1]].name + "," +
                   modules()[order[2]].name + (runtime_first ? ", runtime gone first" : ", runtime last"));
      auto runtime = std::make_unique<engine::Runtime>();
      // Modules start in table order each time; only the order of stopping varies.
      for (const Module& m : modules()) m.start(*runtime, dir);
      if (runtime_first) runtime.reset();
      for (int i : order) modules()[i].stop();
      // Does nothing when the runtime was already released above.
      runtime.reset();
    }
  } while (std::next_permutation(order.begin(), order.end()));

  // One module left running across a new runtime, then stopped: the new runtime's hooks stay.
  auto old_runtime = std::make_unique<engine::Runtime>();
  engine::net::start(*old_runtime);
  old_runtime.reset();
  auto fresh = std::make_unique<engine::Runtime>();  // usually where the old one was
  engine::Runtime& runtime = *fresh;
  engine::Config c;
  c.headless = true;
  engine::device::start(runtime, c);
  // Must not touch the hooks of the new runtime, even if it occupies the old one's address.
  engine::net::stop();
  engine::device::show_toast("hello");
  ASSERT_TRUE(engine::device::current_toast().has_value());
  // 600 steps are ten seconds. The toast expires only if the device module's hook is still called,
  // so a removed hook would leave it showing.
  for (int i = 0; i < 60 * 10; ++i) runtime.step(engine::kFixedStep);
  EXPECT_FALSE(engine::device::current_toast().has_value()) << "the device module's hook still runs";
  engine::device::stop();
  fs::remove_all(dir);
}

}  // namespace
