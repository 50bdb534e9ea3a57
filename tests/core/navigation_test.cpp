/*
 * Drives scene changes through navigation::Go and navigation::Load in an app launched offline, and
 * checks the scene-name table against literal names and the build list. The fixture registers
 * small scenes and waits until the start scene has led to the intro, so a navigation test begins
 * there. A step writes target and back names into the DataManager, raises a cover and loads one
 * scene, which the tests follow through the log and the active scene. While the cover is up a
 * further step is only logged, so tests that take several steps lower it in between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/data_manager.hpp"
#include "core/navigation.hpp"
#include "core/scene_names.hpp"
#include "tests/core/app_harness.hpp"

using test_support::AppHarness;

namespace {

class NavigationTest : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture while the test is already current, so current_test_info() is not
  // null here.
  NavigationTest() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  // An offline launch that has reached the intro, with the loading and container scenes at hand.
  void SetUp() override {
    engine::Config c;
    c.offline = true;
    app.launch(c, [](engine::SceneManager& scenes) {
      scenes.add("vemo_b_kor_Start", [] { return test_support::start_scene_roots(); });
      // The inner lambda copies the pointer because the loop variable is gone when a scene is
      // built; the literals it points to live on.
      for (const char* name : {"vemo_b_kor_Intro", "vemo_b_kor_Loading", "vemo_b_kor_Contaner"})
        scenes.add(name, [name] { return test_support::marker_scene(name); });
      // The return type is spelled out because a body that only throws would deduce void instead
      // of a list of roots.
      scenes.add("vemo_b_kor_Broken", []() -> std::vector<std::shared_ptr<engine::Object>> {
        throw std::runtime_error("bad scene data");
      });
      scenes.load("vemo_b_kor_Start");
    });
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on standing
    // in the intro.
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Intro"; }, 100));
    dm().SetDupgePopupVisible(false);  // the intro scene would take the cover away
  }
  DataManager& dm() { return *DataManager::current; }

  AppHarness app;
};

TEST_F(NavigationTest, StepWritesTheTargetAndBackSceneAndLoadsTheSceneInBetween) {
  struct Case {
    const char* name;
    navigation::Step step;
    const char* next;  // nextSceneName afterwards
    const char* back;  // backSceneName afterwards
    const char* via;   // the scene that opens
  };
  // Members a step leaves out keep the old value: the home row gives no back, so "old back"
  // survives, and the intro row changes neither name. Without a via the Loading scene opens.
  const Case cases[] = {
      {"home button", {.next = scene_names::kHome}, "vemo_b_kor_Home", "old back", "vemo_b_kor_Loading"},
      {"title song from the shelf",
       {.next = scene_names::kVideo, .back = scene_names::kMain},
       "vemo_b_kor_Video",
       "vemo_b_kor_Main",
       "vemo_b_kor_Loading"},
      {"a volume's game",
       {.next = "_game_07", .back = scene_names::kMain, .via = scene_names::kContaner},
       "vemo_b_kor_game_07",
       "vemo_b_kor_Main",
       "vemo_b_kor_Contaner"},
      {"straight to the intro", {.via = scene_names::kIntro}, "old next", "old back", "vemo_b_kor_Intro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dm().nextSceneName = "old next";
    dm().backSceneName = "old back";
    // Two rows open the Loading scene and the log keeps growing, so the checks compare with this
    // count and not with zero.
    const std::size_t loads = app.count_logged(std::string("about to ") + c.via + " load!");
    navigation::Go(dm(), c.step);
    EXPECT_EQ(dm().nextSceneName, c.next);
    EXPECT_EQ(dm().backSceneName, c.back);
    EXPECT_TRUE(DataManager::isDupge);
    EXPECT_TRUE(dm().DupgePopup->active_self());
    // The count of "about to" lines also serves as the baseline for "loaded!!" lines, which holds
    // as long as each announced load has finished.
    ASSERT_TRUE(app.run_until([&] { return app.count_logged(std::string(c.via) + " loaded!!") > loads; }, 100));
    app.step(2);
    EXPECT_EQ(app.scene(), c.via);
    EXPECT_EQ(app.count_logged(std::string("about to ") + c.via + " load!"), loads + 1);
    // With the cover still up, the next row's step would be dropped.
    dm().SetDupgePopupVisible(false);
  }
}

TEST_F(NavigationTest, TargetIsLoggedBeforeTheLoadWhenAsked) {
  for (const bool log_next : {false, true}) {
    SCOPED_TRACE(log_next);
    // Marks the end of the log, so that lines[0] below is the first line written by Go itself.
    const std::size_t before = engine::log::record_size();
    navigation::Go(dm(), {.next = "_game_03", .via = scene_names::kContaner, .logNext = log_next});
    std::vector<std::string> lines;
    for (const auto& line : engine::log::record_since(before)) lines.push_back(line.text);
    ASSERT_GE(lines.size(), 1u);
    if (log_next) {
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines[0], "vemo_b_kor_game_03");
      EXPECT_EQ(lines[1], "Load Scene: vemo_b_kor_Contaner");
    } else {
      EXPECT_EQ(lines[0], "Load Scene: vemo_b_kor_Contaner");
    }
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Contaner"; }, 100));
    app.step(2);
    dm().SetDupgePopupVisible(false);
    app.step();
    // Back to the intro, or the second pass would find the container scene already open and its
    // wait would end at once.
    app.runtime().scenes().load("vemo_b_kor_Intro");
    app.step(2);
  }
}

TEST_F(NavigationTest, TitleSongTripSetsTheVideoAndTheShelfTab) {
  // The index is static, so it is set to 0 first; otherwise a 1 left from earlier would satisfy
  // the check.
  DataManager::isFirstTabIndex = 0;
  navigation::GoToTitleSong(dm(), scene_names::kHome);
  EXPECT_EQ(DataManager::isFirstTabIndex, 1);
  EXPECT_EQ(dm().videoUrl, "vemo_b_kor_titleSong.mp4");
  EXPECT_EQ(dm().currentVideoType, VideoType::Title);
  EXPECT_EQ(dm().nextSceneName, "vemo_b_kor_Video");
  EXPECT_EQ(dm().backSceneName, "vemo_b_kor_Home");
  EXPECT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 100));
}

TEST_F(NavigationTest, SecondStepWhileTheCoverIsUpIsOnlyLogged) {
  // Reaching the intro may have logged this line too, hence a baseline and not a fixed count.
  const std::size_t started = app.count_logged(" gotoLoad ");
  navigation::Go(dm(), {.next = scene_names::kMain});
  navigation::Go(dm(), {.next = scene_names::kHome, .via = scene_names::kContaner});
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 100));
  app.step(5);
  EXPECT_EQ(app.count_logged("Load Scene: vemo_b_kor_Loading"), 1u);
  EXPECT_EQ(app.count_logged("Load Scene: vemo_b_kor_Contaner"), 1u);
  // Both requests log "Load Scene", but just the first one starts a load, so this count rises by
  // one and not two.
  EXPECT_EQ(app.count_logged(" gotoLoad "), started + 1);
  EXPECT_FALSE(app.logged("about to vemo_b_kor_Contaner load!"));
  // As before the helper, a dropped request has still written its target.
  EXPECT_EQ(dm().nextSceneName, "vemo_b_kor_Home");
}

TEST_F(NavigationTest, NamesComeFromTheAppStatesProjectFolder) {
  dm().projectFolder = "elsewhere";
  EXPECT_EQ(navigation::SceneName(dm(), scene_names::kHome), "elsewhere_Home");
  navigation::Go(dm(), {.next = scene_names::kMain, .back = scene_names::kHome});
  EXPECT_EQ(dm().nextSceneName, "elsewhere_Main");
  EXPECT_EQ(dm().backSceneName, "elsewhere_Home");
  // The scene in between takes the changed folder as well, and no scene was registered under that
  // name.
  EXPECT_TRUE(app.logged("Load Scene: elsewhere_Loading"));
  // No such scene: the cover goes away again and the intro stays.
  app.step(3);
  EXPECT_TRUE(app.logged("scene elsewhere_Loading cannot be loaded"));
  EXPECT_FALSE(DataManager::isDupge);
  EXPECT_EQ(app.scene(), "vemo_b_kor_Intro");
}

TEST_F(NavigationTest, SceneThatCannotLoadTakesTheCoverAwayAndEnds) {
  // Two ways to fail: a name without a factory, and a factory that throws, whose exception text
  // has to reach the log.
  const std::pair<const char*, const char*> cases[] = {
      {"vemo_b_kor_Nowhere", "is not registered"}, {"vemo_b_kor_Broken", "bad scene data"}};
  for (const auto& [scene, why] : cases) {
    SCOPED_TRACE(scene);
    const std::size_t before = engine::log::record_size();
    navigation::Load(dm(), scene);
    app.step(5);
    bool said_why = false;
    for (const auto& line : engine::log::record_since(before)) {
      EXPECT_EQ(line.text.find(" loaded!!"), std::string::npos) << line.text;
      // The reason must stand on the same line as the scene's name; a reason logged elsewhere does
      // not count.
      if (line.text.find(std::string("scene ") + scene + " cannot be loaded") != std::string::npos)
        said_why = line.text.find(why) != std::string::npos;
    }
    EXPECT_TRUE(said_why);
    EXPECT_FALSE(DataManager::isDupge);
    EXPECT_FALSE(dm().DupgePopup->active_self());
    EXPECT_EQ(app.scene(), "vemo_b_kor_Intro");
  }
}

TEST(SceneNames, TableHoldsTheNamesOfTheContract) {
  namespace n = scene_names;
  // Name puts the project folder in front of a suffix, "vemo_b_kor" unless a second argument
  // replaces it. GameRoot pads to two digits: 1 gives 01, 12 stays 12.
  const std::pair<std::string, const char*> names[] = {
      {n::Name(n::kPermission), "vemo_b_kor_Permission"}, {n::Name(n::kStart), "vemo_b_kor_Start"},
      {n::Name(n::kIntro), "vemo_b_kor_Intro"},           {n::Name(n::kLoading), "vemo_b_kor_Loading"},
      {n::Name(n::kHome), "vemo_b_kor_Home"},             {n::Name(n::kMain), "vemo_b_kor_Main"},
      {n::Name(n::kVideo), "vemo_b_kor_Video"},           {n::Name(n::kContaner), "vemo_b_kor_Contaner"},
      {n::Name(n::kGallery), "vemo_b_kor_Gallery"},       {n::Name(n::kParents), "vemo_b_kor_Parents"},
      {n::Name(n::GameRoot(1)), "vemo_b_kor_game_01"},    {n::Name(n::GameRoot(12)), "vemo_b_kor_game_12"},
      {n::Name(n::kMain, "other"), "other_Main"},
  };
  for (const auto& [built, expected] : names) EXPECT_EQ(built, expected);

  // Word strips the underscores from a suffix, so one made of nothing else leaves an empty word.
  const std::pair<std::string_view, std::string_view> words[] = {
      {n::kGameRoot, "game"}, {n::kVideo, "Video"}, {n::kMain, "Main"}, {"", ""}, {"__", ""}};
  for (const auto& [suffix, word] : words) EXPECT_EQ(n::Word(suffix), word) << suffix;
}

TEST(SceneNames, BuildListHasEverySceneOfTheTableAndNoOther) {
  std::ifstream file(std::string(TOBARIN_SOURCE_DIR) + "/assets/scenes/build.json");
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  std::set<std::string> listed;
  const auto doc = nlohmann::json::parse(text.str());
  for (const auto& name : doc.at("scenes")) listed.insert(name.get<std::string>());
  namespace n = scene_names;
  std::set<std::string> table;
  // Written out by hand, so a new scene needs its suffix here as well as in build.json. The
  // numbered game roots are left out, and listing one would fail the comparison.
  for (std::string_view suffix : {n::kPermission, n::kStart, n::kIntro, n::kLoading, n::kHome, n::kMain, n::kVideo,
                                  n::kContaner, n::kGallery, n::kParents, n::kLetters})
    table.insert(n::Name(suffix));
  EXPECT_EQ(listed, table);
}

}  // namespace
