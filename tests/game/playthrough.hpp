#pragma once
// Plays the generated games through the real input pipeline (automation taps and drags).
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/package/package.hpp"
#include "game_world.hpp"

namespace test_support {

inline std::filesystem::path app_data_dir() { return std::filesystem::path(TOBARIN_BINARY_DIR) / "appdata"; }
inline std::filesystem::path volume_folder(const std::string& nn) {
  return std::filesystem::path(TOBARIN_BINARY_DIR) / "content-server" / "content" / nn;
}

class Playthrough : public GameWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(app_data_dir() / "Game" / "vemo_b_kor_game_01.json"))
        << "build the content first (target content)";
    launch(app_data_dir().string());
  }
  void TearDown() override {
    if (package_) package_->close();
    package_.reset();
    finish();
  }

  // Places the built-in sample game root, as the container does.
  engine::Object* place_builtin(const std::string& root) {
    auto prefab = engine::load_prefab(rt().resources(), "Game/" + root);
    return prefab->instantiate(nullptr);
  }
  // Places a game root from its content package.
  engine::Object* place_from_package(const std::string& nn, const std::string& name) {
    package_ = engine::package::Package::open(volume_folder(nn) / (name + ".bundle"));
    package_->mount(rt().resources());
    auto load = package_->load_object_async(name);
    // The package loads on a worker thread: give it real time.
    for (int i = 0; i < 20000 && !load->is_done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      step();
    }
    EXPECT_TRUE(load->is_done());
    EXPECT_FALSE(load->failed()) << load->error();
    auto prefab = load->prefab();
    engine::Object* root = prefab ? prefab->instantiate(nullptr) : nullptr;
    package_->close();  // as the container does: the instance stays
    return root;
  }

  // The volume's game root from its package, until the title's next button twinkles.
  void title_from_package(const std::string& nn) {
    ASSERT_NE(place_from_package(nn, "vemo_b_kor_game_" + nn), nullptr);
    ASSERT_TRUE(wait_until([&] { return active("*/Next_Glow"); })) << "the next button twinkles after the title";
  }
  // The same, then the next button: the game page shows.
  void game_page_from_package(const std::string& nn) {
    ASSERT_NO_FATAL_FAILURE(title_from_package(nn));
    tap("*/Next_Btn");
    ASSERT_TRUE(wait_until([&] { return active("Contents/Page_1"); }, 120)) << "the game page";
  }

  bool wait_until(const std::function<bool()>& done, int max_frames = 60 * 60) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  bool active(const std::string& path) {
    auto reply = command({{"cmd", "find"}, {"path", path}});
    return reply.value("ok", false) && !reply["objects"].empty();
  }
  engine::Json rect(const std::string& path) {
    auto reply = command({{"cmd", "find"}, {"path", path}});
    if (!reply.value("ok", false) || reply["objects"].empty()) return nullptr;
    return reply["objects"][0]["rect"];
  }
  // Two screen rects within a pixel of each other.
  static bool same_place(const engine::Json& a, const engine::Json& b) {
    if (!a.is_array() || !b.is_array() || a.size() != 4 || b.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
      if (std::abs(a[i].get<float>() - b[i].get<float>()) > 1.0f) return false;
    return true;
  }
  // A screenshot of the frame into <build>/screenshots/<name>.png.
  void shoot(const std::string& name) {
    const auto dir = std::filesystem::path(TOBARIN_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto reply = command({{"cmd", "screenshot"}, {"file", (dir / (name + ".png")).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }
  void tap(const std::string& path) {
    auto reply = command({{"cmd", "tap"}, {"path", path}});
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
  }
  void drag(const std::string& from, const std::string& to) {
    auto reply = command({{"cmd", "drag"}, {"from", from}, {"to", to}, {"frames", 12}});
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    step(2);
  }

  void drag_to_point(const std::string& from, float x, float y) {
    auto reply = command({{"cmd", "drag"}, {"from", from}, {"to", {x, y}}, {"frames", 12}});
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    step(2);
  }

  std::shared_ptr<engine::package::Package> package_;
};

}  // namespace test_support
