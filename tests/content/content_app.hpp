#pragma once
// A headless app run for the content tests: a data folder of the test's choosing, the net,
// store and device modules, the real app state and downloader in a shelf scene built in
// code, and the container scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

#include "content/asset_bundle_manager.hpp"
#include "content/book_state_controller.hpp"
#include "content/scene_controll.hpp"
#include "core/data_manager.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/device.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/net/http.hpp"
#include "engine/store/store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

namespace content_test {

namespace fs = std::filesystem;

// What the shelf saw of the download cover; outlives the scene.
struct CoverLog {
  std::vector<bool> changes;
  bool shown() const { return !changes.empty() && changes.back(); }
  bool shown_then_hidden() const { return changes.size() >= 2 && !changes.back(); }
};

// The shelf's side of the item: only the download cover matters here.
class CoverShelf : public engine::Component, public ShelfHost {
 public:
  CoverLog* log = nullptr;
  int ShelfCurrentPageNum() const override { return 0; }
  void GoToPageLocalContents(int) override {}
  void DownLoadDupge_SetVisible(bool visible) override {
    if (log) log->changes.push_back(visible);
  }
  Audio_Controller* ShelfAudioCon() const override { return nullptr; }
};

// The app state as the start scene holds it; its start step (service requests) is off.
inline std::shared_ptr<engine::Object> app_state_root(ContentsPlayType play) {
  auto root = engine::Object::create("DataManager");
  auto dm = std::make_shared<DataManager>();
  dm->set_enabled(false);
  dm->contentsPlayType = play;
  root->attach_component(dm);
  auto cover = engine::Object::create("DupgeCanvas");
  cover->set_active(false);
  cover->set_parent(root.get());
  auto back = engine::Object::create("BackCanvas");
  back->set_active(false);
  back->set_parent(root.get());
  return root;
}

template <class T>
T* add_child_with(engine::Object& parent, const char* name) {
  auto child = engine::Object::create(name);
  T* c = child->add_component<T>();
  child->set_parent(&parent);
  return c;
}

// The shelf scene: app state (if not there yet), downloader, shelf and the item of volume 5.
inline std::vector<std::shared_ptr<engine::Object>> shelf_scene(CoverLog* cover, ContentsPlayType play) {
  std::vector<std::shared_ptr<engine::Object>> roots;
  if (!DataManager::current) roots.push_back(app_state_root(play));
  auto manager = engine::Object::create("AssetBundle_Manager");
  manager->set_tag("AssetBundle_Manager");
  manager->add_component<AssetBundle_Manager>();
  roots.push_back(manager);
  auto shelf = engine::Object::create("ObjectManager");
  shelf->set_tag("ObjectManager");
  shelf->add_component<CoverShelf>()->log = cover;
  roots.push_back(shelf);
  auto item = engine::Object::create("Book_05");
  item->add_component<BookState_Controller>();
  add_child_with<engine::ui::Button>(*item, "Play_Btn");
  add_child_with<engine::ui::Button>(*item, "Download_Btn");
  add_child_with<engine::ui::ProgressBar>(*item, "Download_Bar");
  for (const char* name : {"Dim_Img", "Cover_Img", "Back_Img"}) engine::Object::create(name)->set_parent(item.get());
  add_child_with<engine::ui::Button>(*item, "X_Btn");
  roots.push_back(item);
  return roots;
}

inline std::vector<std::shared_ptr<engine::Object>> marker_scene(const std::string& name) {
  return {engine::Object::create(name + "_Root")};
}

// The container scene: the controller with its loading view, scale object and progress bar.
inline std::vector<std::shared_ptr<engine::Object>> container_scene() {
  auto root = engine::Object::create("Contaner");
  auto loading = engine::Object::create("Loading_Contaner");
  loading->set_active(false);
  loading->set_parent(root.get());
  auto frame = engine::Object::create("ScaleFrame");
  frame->transform().scale = {0.5f, 0.5f, 1};
  frame->set_parent(root.get());
  auto scale = engine::Object::create("objScale");
  scale->set_parent(frame.get());
  auto bar_object = engine::Object::create("Slider");
  auto* bar = bar_object->add_component<engine::ui::ProgressBar>();
  bar_object->set_parent(root.get());
  auto holder = engine::Object::create("GameHolder");
  auto controller = std::make_shared<Scene_Controll>();
  controller->loading_Contaner = loading;
  controller->objScale = scale;
  controller->Slider = engine::Ref<engine::ui::ProgressBar>(bar_object->get_component<engine::ui::ProgressBar>());
  (void)bar;
  holder->attach_component(controller);
  holder->set_parent(root.get());
  return {root};
}

inline const char* kShelf = "vemo_b_kor_Main";
inline const char* kContainer = "vemo_b_kor_Contaner";
inline const char* kLoading = "vemo_b_kor_Loading";

class ContentApp {
 public:
  explicit ContentApp(fs::path data_dir) : dir_(std::move(data_dir)) { fs::create_directories(dir_); }
  ~ContentApp() { stop(); }
  ContentApp(const ContentApp&) = delete;
  ContentApp& operator=(const ContentApp&) = delete;

  const fs::path& data_dir() const { return dir_; }
  CoverLog& cover() { return cover_; }

  struct Launch {
    fs::path app_data;                         // built-in resources
    ContentsPlayType play = ContentsPlayType::Main;
    std::string first = kShelf;                // the scene opened after the start scene
    std::function<void(DataManager&)> prepare;  // runs once the app state exists
  };

  static Launch with_prepare(std::function<void(DataManager&)> prepare) {
    Launch l;
    l.prepare = std::move(prepare);
    return l;
  }

  // A fresh launch of the app with this data folder.
  void launch(engine::Config config, Launch how) {
    const fs::path& app_data = how.app_data;
    const ContentsPlayType play = how.play;
    const std::string& first = how.first;
    stop();
    DataManager::isBack = false;
    DataManager::isDupge = false;
    DataManager::isFirstTabIndex = 0;
    DataManager::partNum = 1;
    cover_ = {};
    config.headless = true;
    config.data_dir = dir_.string();
    config.app_data = app_data.string();
    engine::config() = config;
    runtime_ = std::make_unique<engine::Runtime>();
    if (!app_data.empty()) runtime_->resources().set_root(app_data);
    engine::net::Settings net;
    net.connect_timeout = 2;
    net.stall_timeout = 1;
    using engine::Module;
    modules_ = std::make_unique<engine::ModuleScope>(*runtime_, config,
                                                     std::initializer_list<Module>{Module::net, Module::store, Module::device},
                                                     engine::ModuleOptions{net});
    log_start_ = engine::log::record_size();
    auto& scenes = runtime_->scenes();
    scenes.add("vemo_b_kor_Start", [play] { return std::vector<std::shared_ptr<engine::Object>>{app_state_root(play)}; });
    scenes.add(kShelf, [this, play] { return shelf_scene(&cover_, play); });
    scenes.add(kContainer, [] { return container_scene(); });
    scenes.add(kLoading, [] { return marker_scene(kLoading); });
    scenes.load("vemo_b_kor_Start");
    step(2);
    if (how.prepare && DataManager::current) how.prepare(*DataManager::current);
    if (first != "vemo_b_kor_Start") {
      scenes.load(first);
      step(2);
    }
  }

  void stop() {
    if (!runtime_) return;
    modules_.reset();
    runtime_.reset();
  }

  engine::Runtime& runtime() { return *runtime_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->step(engine::kFixedStep);
  }
  // Steps until `done` holds; frames with a transfer in flight give the network real time.
  // With `realtime` every frame gives worker threads (package loads) real time as well.
  bool run_until(const std::function<bool()>& done, int max_frames = 30000, bool realtime = false) {
    for (int i = 0; i < max_frames; ++i) {
      runtime_->step(engine::kFixedStep);
      if (done()) return true;
      if (realtime || engine::net::transfers_in_flight()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::string scene() const { return runtime_->scenes().active().name(); }
  bool logged(std::string_view text) const { return engine::log::record_contains_since(log_start_, text); }

  DataManager* app_state() const { return DataManager::current.get(); }
  AssetBundle_Manager* downloader() const { return runtime_->find_component<AssetBundle_Manager>(); }
  BookState_Controller* item() const { return runtime_->find_component<BookState_Controller>(true); }
  Scene_Controll* container() const { return runtime_->find_component<Scene_Controll>(true); }

  // Hands volume index 4 to the downloader as the item's download button does.
  void request_volume_5() {
    BookState_Controller* book = item();
    downloader()->AssetBundle_Content_Checking(4, book->download_Btn.get(), book->download_Bar.get(), book);
  }

  // Runs a request until it has ended: the cover went down again or the volume opened.
  bool finish_request() {
    return run_until([this] { return cover_.shown_then_hidden() || scene() != kShelf; });
  }
  // The same at the app's pace: one frame every 1/60 s of real time, as in a window.
  bool finish_request_at_frame_rate(int max_frames = 30000) {
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(engine::kFixedStep));
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < max_frames; ++i) {
      runtime_->step(engine::kFixedStep);
      if (cover_.shown_then_hidden() || scene() != kShelf) return true;
      next += step;
      std::this_thread::sleep_until(next);
    }
    return false;
  }

 private:
  fs::path dir_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::ModuleScope> modules_;
  CoverLog cover_;
  std::size_t log_start_ = 0;
};

}  // namespace content_test
