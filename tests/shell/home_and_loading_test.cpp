/*
 * Takes the app from the intro through the loading scene to the home page, then checks what the
 * home page shows and where its two buttons lead. The buttons record their target in DataManager,
 * and the loading scene, with its progress bar, comes between home and the next scene. One test
 * removes DataManager to cover the path that loads the target without it. The tests advance the
 * app step by step, so several checks depend on exact step counts.
 */
#include "shell_harness.hpp"

namespace {

// Three home pages in five containers, and the two main buttons.
std::string home_scene() {
  std::string pages;
  // The pages are written without an active flag, so hiding p1 and p2 is left to the home manager.
  auto container = [](const std::string& name, int id) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name +
           R"(", "children": [{"name": "p0"}, {"name": "p1"}, {"name": "p2"}]})";
  };
  // The ids tie the scene together: 11 to 15 are the containers, 20 is the manager that both
  // buttons call, and 31 and 32 are the buttons listed in its menu.
  return std::string(R"({"objects": [)") + kSoundObjects + "," + container("Under", 11) + "," + container("Over", 12) +
         "," + container("Contents", 13) + "," + container("Gaf", 14) + "," + container("Bg", 15) + R"(,
    {"name": "Home", "components": [{"type": "vemo_b_mat_home_ObjectManager", "id": 20, "fields": {
       "menuBtn_List": [{"ref": 31}, {"ref": 32}],
       "contentsUI_Under_Parent": {"ref": 11}, "contentsUI_Over_Parent": {"ref": 12},
       "contentsUI_Parent": {"ref": 13}, "gaf_Parent": {"ref": 14}, "bg_Parent": {"ref": 15}}}],
     "children": [
       {"name": "TitleSong_Btn", "components": [{"type": "Button", "id": 31, "fields": {
          "on_click": [{"target": {"ref": 20}, "method": "GoToTitleSong"}]}}]},
       {"name": "Shelf_Btn", "components": [{"type": "Button", "id": 32, "fields": {
          "on_click": [{"target": {"ref": 20}, "method": "GoToMain"}]}}]}]}]})";
}

class HomeAndLoading : public ShellTest {
 protected:
  void SetUp() override {
    launch({{"vemo_b_kor_Home", home_scene()},
            {"vemo_b_kor_Loading", kLoadingScene},
            {"vemo_b_kor_Main", R"({"objects": [{"name": "Shelf_Root"}]})"},
            {"vemo_b_kor_Video", R"({"objects": [{"name": "Video_Root"}]})"}});
    // Enters the home page by way of the loading scene, which accounts for the first of the two
    // loading entries counted in the shelf test.
    go_through_loading("vemo_b_kor_Home");
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Home"; }, 100));
    // Gives the new scene a few frames to set up its pages and music before a test looks at them.
    app.step(3);
  }
  engine::ui::Button* button(const char* name) { return find(std::string("Home/") + name)->get_component<engine::ui::Button>(); }
};

TEST_F(HomeAndLoading, OnlyTheFirstPageOfEachContainerIsShownAndMusicLoops) {
  for (const char* c : {"Under", "Over", "Contents", "Gaf", "Bg"}) {
    EXPECT_TRUE(find(std::string(c) + "/p0")->active_self()) << c;
    EXPECT_FALSE(find(std::string(c) + "/p1")->active_self()) << c;
    EXPECT_FALSE(find(std::string(c) + "/p2")->active_self()) << c;
  }
  auto* home = find("Home")->get_component<vemo_b_mat_home_ObjectManager>();
  // Matches the three pages in each container.
  EXPECT_EQ(home->maxPageNum, 3);
  auto music = Audio_Controller::Current()->bgmSndItem;
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(app.logged("--2---"));
}

TEST_F(HomeAndLoading, ShelfButtonActsOnceAfterTheTouchSoundAndOpensTheVolumeTab) {
  // Starts at 1 so that the 0 expected later must have been written by the shelf button.
  DataManager::isFirstTabIndex = 1;
  tap(button("Shelf_Btn"));
  tap(button("Shelf_Btn"));
  // The first tap wins: the repeat and the other button are both ignored, or the target would be
  // the video scene.
  tap(button("TitleSong_Btn"));
  EXPECT_FALSE(button("TitleSong_Btn")->is_interactable());
  // At 60 steps a second 0.25 s is 15 steps, so 14 steps end just before the action and two more
  // pass it.
  app.step(14);  // the touch clip lasts 0.25 s
  EXPECT_FALSE(DataManager::isDupge);
  app.step(2);
  EXPECT_TRUE(DataManager::isDupge);
  EXPECT_EQ(DataManager::isFirstTabIndex, 0);
  EXPECT_EQ(DataManager::current->nextSceneName, "vemo_b_kor_Main");
  EXPECT_EQ(DataManager::current->backSceneName, "vemo_b_kor_Main");
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Main"; }, 100));
  EXPECT_EQ(app.count_logged("Load Scene: vemo_b_kor_Loading"), 2u);  // from the intro, then from the home
  EXPECT_FALSE(DataManager::isDupge);
}

TEST_F(HomeAndLoading, TitleSongSetsTheVideoAndItsWayBack) {
  tap(button("TitleSong_Btn"));
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Video"; }, 100));
  DataManager& dm = *DataManager::current;
  EXPECT_EQ(dm.videoUrl, "vemo_b_kor_titleSong.mp4");
  // The video scene's way back is home, whereas the shelf button stores the shelf itself.
  EXPECT_EQ(dm.backSceneName, "vemo_b_kor_Home");
  EXPECT_EQ(dm.currentVideoType, VideoType::Title);
  EXPECT_EQ(DataManager::isFirstTabIndex, 1);
}

TEST_F(HomeAndLoading, TheBarShowsFullForTwoFramesBeforeTheSwitch) {
  go_through_loading("vemo_b_kor_Main");
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 10));
  std::vector<float> bar;
  while (app.scene() == "vemo_b_kor_Loading") {
    // The bar is sampled before each step, so the last sample is the final frame of the loading
    // scene.
    bar.push_back(find("Loading/Bar")->get_component<engine::ui::ProgressBar>()->value());
    app.step();
    // Ends the loop with a failure if the scene never switches.
    ASSERT_LT(bar.size(), 20u);
  }
  // Three samples are needed for two full ones and at least one earlier value.
  ASSERT_GE(bar.size(), 3u);
  EXPECT_FLOAT_EQ(bar[bar.size() - 1], 1.0f);
  EXPECT_FLOAT_EQ(bar[bar.size() - 2], 1.0f);
  // Writing i + 2 < size avoids unsigned wrap-around and leaves out the two full frames: with 5
  // samples it checks 0 to 2.
  for (std::size_t i = 0; i + 2 < bar.size(); ++i) EXPECT_LE(bar[i], 0.9f);
  EXPECT_TRUE(app.logged("Scene Load End2"));
  EXPECT_FALSE(DataManager::isDupge);
}

TEST_F(HomeAndLoading, WithoutTheAppStateTheHomeLoadsItsTargetDirectly) {
  DataManager::current->object()->destroy();
  // The step lets the destruction take effect, after which the static reference tests as empty.
  app.step();
  ASSERT_FALSE(DataManager::current);
  tap(button("Shelf_Btn"));
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Main"; }, 100));
  EXPECT_TRUE(app.logged("about to vemo_b_kor_Main load!"));
  EXPECT_TRUE(app.logged("vemo_b_kor_Main loaded!!"));
}

}  // namespace
