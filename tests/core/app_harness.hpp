/*
 * Lets a test start, step and stop the app inside one process, as often as it likes over the same
 * data folder, so a later launch finds what an earlier one stored. The test hands launch a config
 * and a function that registers scenes, then advances fixed-length frames by hand and inspects the
 * active scene, the log or the files. Log queries look only at lines written since the latest
 * launch. The scene builders at the end return root objects and are meant to be called from scene
 * factories.
 */
#pragma once
// A headless app run for tests: a temp data folder, the net, store and device modules, a
// loopback app service and scenes built in code.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/data_manager.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_system.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/net/http.hpp"
#include "engine/store/store.hpp"
#include "tests/engine/net/loopback_server.hpp"

namespace test_support {

// Replies of the loopback app service, changeable between runs.
struct ServiceReplies {
  // The route handlers read the fields below under this lock, so a test that changes them while
  // the server runs must hold it too.
  std::mutex mutex;
  int version_status = 200;
  std::string version_body = R"({"Version":3})";
  int list_status = 200;
  std::string list_body = "[]";
};

// The handlers keep a reference to `replies`, so it must outlive the server.
inline void add_service_routes(httplib::Server& s, ServiceReplies& replies) {
  auto answer = [&replies](bool version) {
    // `version` is captured by value because it is a parameter of the outer lambda and is gone
    // once that returns.
    return [&replies, version](const httplib::Request&, httplib::Response& res) {
      int status;
      std::string body;
      {
        // Status and body are copied under one lock, so a reply never mixes an old status with a
        // new body; the response is filled after the lock is released.
        std::lock_guard lock(replies.mutex);
        status = version ? replies.version_status : replies.list_status;
        body = version ? replies.version_body : replies.list_body;
      }
      res.status = status;
      res.set_content(body, "application/json");
    };
  };
  s.Get("/service/version.aspx", answer(true));
  // Both list paths answer with the same status and body.
  s.Get("/service/list_cdn.aspx", answer(false));
  s.Get("/service/list.aspx", answer(false));
}

inline const char* kAndroidStoreLink = "market://details?id=com.tobarin.hangul";
inline const char* kIosStoreLink = "itms-apps://apps.example.com/app/id2202";

class AppHarness {
 public:
  explicit AppHarness(const std::string& name) {
    // The process id keeps test processes running side by side apart, and the name separates
    // harnesses within one process. Two live harnesses with the same name would share, and delete,
    // one folder.
    dir_ = std::filesystem::temp_directory_path() / ("tobarin_app_" + std::to_string(::getpid()) + "_" + name);
    // Files left by an earlier run would otherwise be read as stored preferences.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    reset_statics();
  }
  ~AppHarness() {
    stop();
    std::filesystem::remove_all(dir_);
  }
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  const std::filesystem::path& data_dir() const { return dir_; }

  // Starts a fresh runtime (a new launch of the app) with the given settings; `more` are
  // modules the test needs besides input, net, store and device.
  void launch(engine::Config config, std::function<void(engine::SceneManager&)> scenes,
              std::initializer_list<engine::Module> more = {}) {
    // Ends the previous runtime before a new one is built; the data folder is left as it is, which
    // is what makes a relaunch see stored values.
    stop();
    reset_statics();
    config.headless = true;
    config.data_dir = dir_.string();
    // Set before the runtime is constructed, so code that reads the global config from then on
    // finds the headless flag and the data folder.
    engine::config() = config;
    runtime_ = std::make_unique<engine::Runtime>();
    engine::net::Settings net;
    net.connect_timeout = 2;
    net.stall_timeout = 1;
    using engine::Module;
    std::vector<Module> modules = {Module::input, Module::net, Module::store, Module::device};
    modules.insert(modules.end(), more.begin(), more.end());
    modules_ = std::make_unique<engine::ModuleScope>(*runtime_, config, modules, engine::ModuleOptions{net});
    // Taken after the modules have started and before the scenes are registered, so module
    // start-up lines do not count as logged but lines from the scenes do.
    log_start_ = engine::log::record_size();
    scenes(runtime_->scenes());
  }

  void stop() {
    if (!runtime_) return;
    // The module scope was built on *runtime_, so it has to go first.
    modules_.reset();
    runtime_.reset();
  }

  engine::Runtime& runtime() { return *runtime_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->step(engine::kFixedStep);
  }
  // Steps until `done` holds; frames with a transfer in flight give the network real time.
  bool run_until(const std::function<bool()>& done, int max_frames = 20000) {
    // The step comes before the check, so at least one frame runs even when the condition already
    // holds. The limit counts frames, not time: without transfers the loop does not wait.
    for (int i = 0; i < max_frames; ++i) {
      runtime_->step(engine::kFixedStep);
      if (done()) return true;
      if (engine::net::transfers_in_flight()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::string scene() const { return runtime_->scenes().active().name(); }
  bool logged(std::string_view text) const { return engine::log::record_contains_since(log_start_, text); }
  std::size_t count_logged(std::string_view text) const {
    std::size_t n = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const auto& line : engine::log::record_since(log_start_))
      if (line.text.find(text) != std::string::npos) ++n;
    return n;
  }

  // Class statics survive the runtime, so a launch that ended with isDupge set would pass the flag
  // on to the next one.
  static void reset_statics() {
    DataManager::isBack = false;
    DataManager::isDupge = false;
    DataManager::isFirstTabIndex = 0;
    DataManager::partNum = 1;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::ModuleScope> modules_;
  std::size_t log_start_ = 0;
};

// The start scene as the tests build it: the app state with its two overlays.
inline std::vector<std::shared_ptr<engine::Object>> start_scene_roots(ContentsPlayType play = ContentsPlayType::Main) {
  auto root = engine::Object::create("DataManager");
  auto* dm = root->add_component<DataManager>();
  dm->contentsPlayType = play;
  dm->MarketURL = {{"android", kAndroidStoreLink}, {"ios", kIosStoreLink}};
  for (const char* name : {"BackCanvas", "DupgeCanvas"}) {
    auto child = engine::Object::create(name);
    // Both overlays start hidden, so a test that finds one active knows the app state has shown
    // it.
    child->set_active(false);
    child->set_parent(root.get());
  }
  return {root};
}

inline std::vector<std::shared_ptr<engine::Object>> marker_scene(const std::string& name) {
  return {engine::Object::create(name + "_Root")};
}

}  // namespace test_support
