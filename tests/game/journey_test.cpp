// The games opened the way the app opens them: the app state's scene change into the container
// scene, whose controller places the sample game root from the app data or volume 5's root
// from its downloaded package, and then played to the end popup.
#include <unistd.h>

#include "engine/device/device.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/net/http.hpp"
#include "engine/store/store.hpp"
#include "playthrough.hpp"
#include "tests/content/content_app.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::Playthrough;

class Journey : public Playthrough {
 protected:
  void SetUp() override {
    Playthrough::SetUp();
    data_ = fs::temp_directory_path() / ("tobarin_game_journey_" + std::to_string(::getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
    engine::config().data_dir = data_.string();
    using engine::Module;
    app_modules_ = std::make_unique<engine::ModuleScope>(
        rt(), engine::config(), std::initializer_list<Module>{Module::net, Module::store, Module::device});
    auto& scenes = rt().scenes();
    scenes.add("vemo_b_kor_Start", [] {
      return std::vector<std::shared_ptr<engine::Object>>{content_test::app_state_root(ContentsPlayType::Main)};
    });
    scenes.add(content_test::kContainer, [] { return content_test::container_scene(); });
    scenes.load("vemo_b_kor_Start");
    step(2);
    ASSERT_TRUE(DataManager::current);
  }
  void TearDown() override {
    app_modules_.reset();
    Playthrough::TearDown();
    fs::remove_all(data_);
  }

  // As the shelf's play button does: the volume, the game root and the container scene.
  void open_volume(int volume, const std::string& root) {
    DataManager::partNum = volume;
    DataManager::current->nextSceneName = root;
    DataManager::current->GoToLoad(content_test::kContainer);
    ASSERT_TRUE(wait_until(
        [&] {
          std::this_thread::sleep_for(std::chrono::microseconds(200));  // package loads run on a worker
          auto* c = rt().find_component<Scene_Controll>(true);
          return c && c->currentGameObject;
        },
        20000));
  }

  // Title, next button, every stage with its right choice, end popup.
  void play_to_the_end(const std::string& page_type, const std::string& choice_parent, const std::string& target,
                       int stages, const std::string& choice_field) {
    ASSERT_TRUE(wait_until([&] { return active("*/Next_Glow"); }));
    tap("*/Next_Btn");
    ASSERT_TRUE(wait_until([&] { return active("Page_1"); }, 120));
    for (int k = 0; k < stages; ++k) {
      ASSERT_TRUE(wait_until([&] {
        return get("*/Page_1", page_type, "m_iStage").get<int>() == k && !get("*/Page_1", page_type, "m_IsLock").get<bool>();
      }, 1200)) << "stage " << k;
      std::string to = target;
      if (to.empty()) {
        const int c = get("*/Page_1", page_type, "m_OrderStack")[static_cast<std::size_t>(k)].get<int>();
        to = "Frame_" + std::to_string(c) + "/Answer";
      }
      const int right = get("*/Page_1", page_type, "m_iCorrectIndex").get<int>();
      drag(choice_parent + "/" + choice_field + std::to_string(right), to);
      EXPECT_EQ(started("CollectSnd"), static_cast<std::size_t>(k + 1)) << "stage " << k;
    }
    ASSERT_TRUE(wait_until([&] { return active("Page_1/EndPopup"); }, 1200));
    step(20);
    EXPECT_TRUE(active("EndPopupBtns/Retry_Btn"));
    EXPECT_EQ(started("Nar_Yeah"), 1u);
    EXPECT_EQ(started("Mission_Complete"), 1u);
  }

  fs::path data_;
  std::unique_ptr<engine::ModuleScope> app_modules_;
};

TEST_F(Journey, TheSampleVolumeOpensWithoutDownloadAndPlaysToTheEndPopup) {
  open_volume(1, "vemo_b_kor_game_01");
  EXPECT_EQ(rt().scenes().active().name(), content_test::kContainer);
  EXPECT_FALSE(fs::exists(data_ / "Data")) << "nothing downloaded";
  play_to_the_end("vemo_b_kor_game_01_p02", "Box", "", 3, "Choice_");
  EXPECT_TRUE(is_playing("BGM_01"));
}

TEST_F(Journey, VolumeFiveOpensFromItsDownloadedPackageAndPlaysToTheEndPopup) {
  // The folder as the downloader leaves it: the info file and every listed file.
  const fs::path folder = data_ / "Data" / "05";
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(test_support::volume_folder("05")))
    fs::copy_file(e.path(), folder / e.path().filename());
  open_volume(5, "vemo_b_kor_game_05");
  play_to_the_end("vemo_b_kor_game_05_p02", "Page_1", "Page_1/Answer", 4, "Food_");
  EXPECT_TRUE(is_playing("BGM_05"));
}

}  // namespace
