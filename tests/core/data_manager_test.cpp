/*
 * Runs the app state through offline launches and checks what it holds in memory against what
 * reaches the preferences file, then how it navigates, shows its popups and formats numbers. A
 * typical test seeds the file if it needs old data, launches until the intro scene is up, changes
 * or inspects the manager, steps a frame and reads the file back through a separate store.
 * Launches within one test share a data directory, so a second launch sees what the first one
 * saved. The manager's current instance and its popup flags are static, so a test clears a flag
 * where it needs a known start.
 */
#include <gtest/gtest.h>

#include "core/data_manager.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/input/input.hpp"
#include "engine/store/store.hpp"
#include "tests/core/app_harness.hpp"

using test_support::AppHarness;

namespace {

class DataManagerTest : public ::testing::Test {
 protected:
  // The fixture is built while its test is already the current one, so the test info is there to
  // give the harness its name.
  DataManagerTest() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  // An offline launch that ends in the intro; `extra` scenes are registered after it.
  void launch(ContentsPlayType play = ContentsPlayType::Main,
              std::function<void(engine::SceneManager&)> extra = nullptr) {
    engine::Config c;
    c.offline = true;
    // play and extra are captured by value because the scene builders are stored and run later,
    // when a scene is loaded. extra runs before the first load, so its scenes are known by then.
    app.launch(c, [play, extra](engine::SceneManager& scenes) {
      scenes.add("vemo_b_kor_Start", [play] { return test_support::start_scene_roots(play); });
      scenes.add("vemo_b_kor_Intro", [] { return test_support::marker_scene("vemo_b_kor_Intro"); });
      if (extra) extra(scenes);
      scenes.load("vemo_b_kor_Start");
    });
    // A fatal assertion in a helper leaves only the helper: the calling test goes on after a
    // failed launch.
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Intro"; }, 100));
  }
  // Looks current up on every call, so after a relaunch it yields the instance of that run. It
  // needs a launch first, as there is nothing to dereference before.
  DataManager& dm() { return *DataManager::current; }
  // A new store opened on the file shows what was written to disk, not the values the running app
  // holds. Take a new one after further saves.
  engine::store::PreferenceStore on_disk() {
    return engine::store::PreferenceStore(app.data_dir() / engine::store::kPreferencesFile);
  }

  AppHarness app;
};

constexpr std::size_t kVolumes = DataManager::kVolumeCount;

// A per-volume list: `head`, then zeros up to the volume count.
std::vector<int> per_volume(std::vector<int> head) {
  // A head longer than the volume count would be cut here too.
  head.resize(kVolumes, 0);
  return head;
}
// The same as it is stored.
std::string stored(const std::vector<int>& head) { return nlohmann::json(per_volume(head)).dump(); }

const std::string kZeros = stored({});

TEST_F(DataManagerTest, FirstLaunchWritesTheSixKeysAndTheSecondKeepsThem) {
  launch();
  EXPECT_TRUE(app.logged("InitSave_PP"));
  EXPECT_TRUE(app.logged("INIT Save_PP"));
  const std::map<std::string, std::string> expected = {
      {"IsInit", "True"}, {"IsMute", "False"}, {"IsPermissionSave", "True"},
      {"bookUse", kZeros}, {"bookVersion", kZeros}, {"bookDownLoad", kZeros}};
  auto disk = on_disk();  // flushed explicitly by the first-run initialisation
  for (const auto& [k, v] : expected) EXPECT_EQ(disk.get(k), v) << k;
  EXPECT_TRUE(dm().isInit);

  // Volume 3 (version 2) is downloaded during the first run.
  dm().bookVersionList[2] = 2;
  // Lists are indexed from zero, so volume 3 sits at index 2.
  dm().bookDownLoadList[2] = 1;
  dm().SaveVolumeArray("bookVersion", dm().bookVersionList);
  dm().SaveVolumeArray("bookDownLoad", dm().bookDownLoadList);
  // The frame gives the saved lists their chance to reach the disk before the next launch reads
  // them.
  app.step();

  launch();
  // The first launch did log this text, so the check also relies on the harness log starting
  // afresh with a launch.
  EXPECT_FALSE(app.logged("InitSave_PP"));
  EXPECT_EQ(dm().bookVersionList, per_volume({0, 0, 2}));
  EXPECT_EQ(dm().bookDownLoadList, per_volume({0, 0, 1}));
  EXPECT_TRUE(app.logged("2 version is : 2"));
  EXPECT_EQ(on_disk().get("bookDownLoad"), stored({0, 0, 1}));
}

TEST_F(DataManagerTest, BadStoredArraysBecomeZerosAndOtherKeysStay) {
  // One entry of the wrong type is enough to reset the whole list, as the "texts" case shows. A
  // null text stands for a key that is not stored.
  const std::pair<const char*, const char*> cases[] = {
      {"cut short", "[0,0,2,"}, {"not an array", "{\"a\":1}"},
      {"texts", "[\"1\",0,0,0,0,0,0,0,0,0,0,0]"}, {"missing", nullptr}};
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    {
      // The inner block ends the seeding store before the app starts and opens the same file.
      engine::store::PreferenceStore prefs(app.data_dir() / engine::store::kPreferencesFile);
      // With IsInit present the launch skips the first-run initialisation, which would overwrite
      // the seeded keys.
      prefs.set("IsInit", "True");
      // True differs from the first-run value, so a wrongly repeated initialisation would show.
      prefs.set("IsMute", "True");
      prefs.set("bookUse", stored({1, 1}));
      prefs.set("bookDownLoad", stored({1}));
      if (text) {
        prefs.set("bookVersion", text);
      } else {
        // The case before left a repaired list in the same file, so the key has to be removed
        // explicitly.
        prefs.remove("bookVersion");
      }
      ASSERT_TRUE(prefs.flush());
    }
    launch();
    EXPECT_TRUE(app.logged("reset to " + std::to_string(kVolumes) + " zeros"));
    EXPECT_EQ(dm().bookVersionList, per_volume({}));
    EXPECT_EQ(dm().bookUseList, per_volume({1, 1}));
    EXPECT_EQ(dm().bookDownLoadList[0], 1);
    app.step();
    auto disk = on_disk();
    // The repair is written back as well, not just made in memory.
    EXPECT_EQ(disk.get("bookVersion"), kZeros);
    EXPECT_EQ(disk.get("IsMute"), "True");
    EXPECT_EQ(disk.get("bookUse"), stored({1, 1}));
    EXPECT_FALSE(app.logged("InitSave_PP"));
  }
}

// Lists stored when there were fewer or more volumes keep every volume's entry: a new volume
// starts at zero, one beyond the last is dropped; nothing else is touched.
TEST_F(DataManagerTest, StoredListsOfAnotherLengthAreExtendedOrCut) {
  struct Case {
    const char* name;
    std::size_t length;
  };
  for (const Case& c : {Case{"one volume fewer", kVolumes - 1}, Case{"one volume more", kVolumes + 1}}) {
    SCOPED_TRACE(c.name);
    std::vector<int> versions(c.length, 0), downloads(c.length, 0), finished(c.length, 0);
    nlohmann::json days = nlohmann::json::array();
    for (std::size_t i = 0; i < c.length; ++i) days.push_back("");
    versions[2] = 4, downloads[2] = 1, finished[2] = 5, days[2] = "2026-12-24";
    // The last entry tells the two cases apart: one volume short, it sits at kVolumes - 2 and must
    // survive; one too many, it sits at index kVolumes and must go. The entries at index 2 survive
    // in both.
    versions.back() = 7, downloads.back() = 1, finished.back() = 2, days.back() = "2026-12-25";
    {
      engine::store::PreferenceStore prefs(app.data_dir() / engine::store::kPreferencesFile);
      prefs.set("IsInit", "True");
      prefs.set("IsMute", "False");
      // bookUse is seeded with the download list, hence the same expectation for both below.
      prefs.set("bookUse", nlohmann::json(downloads).dump());
      prefs.set("bookVersion", nlohmann::json(versions).dump());
      prefs.set("bookDownLoad", nlohmann::json(downloads).dump());
      prefs.set("bookFinish", nlohmann::json(finished).dump());
      prefs.set("bookLastPlay", days.dump());
      ASSERT_TRUE(prefs.flush());
    }
    launch();
    EXPECT_FALSE(app.logged("InitSave_PP"));
    // Another length must not take the reset path used for unreadable lists.
    EXPECT_FALSE(app.logged("reset to"));
    std::vector<int> fitted_versions = versions, fitted_downloads = downloads, fitted_finished = finished;
    for (auto* list : {&fitted_versions, &fitted_downloads, &fitted_finished}) list->resize(kVolumes, 0);
    EXPECT_EQ(dm().bookVersionList, fitted_versions);
    EXPECT_EQ(dm().bookDownLoadList, fitted_downloads);
    EXPECT_EQ(dm().bookUseList, fitted_downloads);
    EXPECT_EQ(dm().bookFinishList, fitted_finished);
    ASSERT_EQ(dm().bookLastPlayList.size(), kVolumes);
    EXPECT_EQ(dm().bookLastPlayList[2], "2026-12-24");
    // For the shorter list, length - 1 is kVolumes - 2, the old last volume, whose day is kept.
    // For the longer one, length - 1 equals kVolumes, which is out of range, so index 0 is checked
    // instead and must be empty.
    EXPECT_EQ(dm().bookLastPlayList[c.length - 1 < kVolumes ? c.length - 1 : 0], c.length < kVolumes ? "2026-12-25" : "");
    EXPECT_EQ(dm().bookLastPlayList[kVolumes - 1], "");
    app.step();
    EXPECT_EQ(on_disk().get("bookDownLoad"), nlohmann::json(fitted_downloads).dump());
  }
}

TEST_F(DataManagerTest, TestPlayTypeMarksEveryVolumeInMemoryOnly) {
  launch(ContentsPlayType::Test);
  EXPECT_EQ(dm().bookDownLoadList, std::vector<int>(kVolumes, 1));
  app.step();
  // The marks must not leak into the file, or a later normal launch would take every volume for
  // downloaded.
  EXPECT_EQ(on_disk().get("bookDownLoad"), kZeros);
}

TEST_F(DataManagerTest, MuteIsStoredReadInAnyCaseAndAppliedEachFrame) {
  launch();
  dm().SaveIsMute_PP(true);
  app.step();
  EXPECT_EQ(on_disk().get("IsMute"), "True");
  EXPECT_FLOAT_EQ(engine::audio::mixer().master_volume(), 0.0f);
  const std::pair<const char*, bool> texts[] = {{"FALSE", false}, {"tRuE", true}, {"false", false}};
  for (const auto& [text, value] : texts) {
    // This sets the live store directly, so the read needs no flush or relaunch.
    engine::store::preferences().set("IsMute", text);
    EXPECT_EQ(dm().LoadIsMute_PP(), value) << text;
  }
  engine::store::preferences().remove("IsMute");
  // Set to true so that a fallback to false could not pass unnoticed.
  dm().isMute = true;
  EXPECT_TRUE(dm().LoadIsMute_PP());  // missing: the current value stays
  // Only the field changes, with no save call; the volume still follows on the next frame.
  dm().isMute = false;
  app.step();
  EXPECT_FLOAT_EQ(engine::audio::mixer().master_volume(), 1.0f);
}

TEST_F(DataManagerTest, SecondAppStateDestroysItselfAndTheFirstKeepsItsState) {
  launch(ContentsPlayType::Main, [](engine::SceneManager& scenes) {
    // Built from the same roots as the start scene, so loading it brings a second app state into
    // the run.
    scenes.add("Other", [] { return test_support::start_scene_roots(); });
  });
  DataManager* first = DataManager::current.get();
  first->nextSceneName = "kept";
  DataManager::isDupge = false;
  first->GoToLoad("Other");
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "Other"; }, 100));
  // The extra frames let the duplicate remove itself before the instances are counted.
  app.step(2);
  EXPECT_EQ(DataManager::current.get(), first);
  EXPECT_EQ(first->nextSceneName, "kept");
  ASSERT_TRUE(first->BackPopup);
  EXPECT_EQ(first->BackPopup->name(), "BackCanvas");
  EXPECT_EQ(app.runtime().find_components<DataManager>(true).size(), 1u);
}

TEST_F(DataManagerTest, DoubleNavigationRequestChangesSceneOnce) {
  int builds = 0;
  launch(ContentsPlayType::Main, [&builds](engine::SceneManager& scenes) {
    scenes.add("vemo_b_kor_Loading", [&builds] {
      ++builds;
      return test_support::marker_scene("Loading");
    });
  });
  // The flag starts out false, so the true value seen below comes from the navigation request
  // itself, before any frame has run.
  dm().SetDupgePopupVisible(false);
  dm().GoToLoad("vemo_b_kor_Loading");
  dm().GoToLoad("vemo_b_kor_Loading");
  EXPECT_TRUE(DataManager::isDupge);
  EXPECT_TRUE(dm().DupgePopup->active_self());
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 100));
  // Further frames would let a queued second load show up in builds.
  app.step(5);
  EXPECT_EQ(builds, 1);
  // Both requests are logged on entry, but only one gets as far as the load.
  EXPECT_EQ(app.count_logged("Load Scene: vemo_b_kor_Loading"), 2u);
  EXPECT_EQ(app.count_logged("about to vemo_b_kor_Loading load!"), 1u);
  EXPECT_TRUE(app.logged("vemo_b_kor_Loading loaded!!"));
  EXPECT_TRUE(app.logged("덥개: True"));
  EXPECT_TRUE(DataManager::isDupge);  // the scene that ends the navigation hides it
}

TEST_F(DataManagerTest, UnknownSceneTakesTheCoverAway) {
  launch();
  dm().SetDupgePopupVisible(false);
  // No scene is registered under this name, so no new scene arrives that could hide the cover; the
  // manager has to do it.
  dm().GoToLoad("vemo_b_kor_Nowhere");
  app.step(3);
  EXPECT_FALSE(DataManager::isDupge);
  EXPECT_FALSE(dm().DupgePopup->active_self());
  EXPECT_EQ(app.scene(), "vemo_b_kor_Intro");
}

TEST_F(DataManagerTest, BackKeyShowsThePopupOnce) {
  launch();
  engine::input::push_key(engine::input::Key::back, true);
  app.step();
  EXPECT_TRUE(DataManager::isBack);
  EXPECT_TRUE(dm().BackPopup->active_self());
  engine::input::push_key(engine::input::Key::back, false);
  app.step();
  // Hiding the object directly leaves isBack true, and that flag is what keeps the second press
  // from reopening the popup. SetBackPopupVisible(false) clears it.
  dm().BackPopup->set_active(false);  // only the popup's own button hides it; the key must not
  engine::input::push_key(engine::input::Key::back, true);
  app.step();
  EXPECT_FALSE(dm().BackPopup->active_self());
  dm().SetBackPopupVisible(false);
  EXPECT_FALSE(DataManager::isBack);
}

// The back key that closes a dialog (the parents' question, a message) does only that.
TEST_F(DataManagerTest, BackKeyClosingADialogOpensNoQuitPopup) {
  launch();
  int dismissed = 0;
  engine::device::show_dialog({"보호자 확인", "삼 곱하기 칠은?", {{"21", nullptr}}, [&] { ++dismissed; }});
  engine::input::push_key(engine::input::Key::back, true);
  app.step();
  // The release makes the later push a new press instead of a key still held.
  engine::input::push_key(engine::input::Key::back, false);
  app.step();
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(engine::device::dialog_shown());
  EXPECT_FALSE(DataManager::isBack);
  EXPECT_FALSE(dm().BackPopup->active_self());
  engine::input::push_key(engine::input::Key::back, true);
  app.step();
  EXPECT_TRUE(DataManager::isBack) << "the next press, with no dialog, asks to quit";
  dm().SetBackPopupVisible(false);
}

TEST_F(DataManagerTest, StaysLastAmongItsSiblings) {
  launch();
  // A root added later would normally come last; one frame must be enough for the manager to move
  // behind it again.
  engine::Object* other = engine::Object::spawn("LaterPersistent");
  other->dont_destroy_on_load();
  app.step();
  EXPECT_EQ(DataManager::current->object()->sibling_index(),
            static_cast<int>(app.runtime().scenes().persistent().roots().size()) - 1);
}

TEST(DataManagerHelpers, IntParseFastRoundFnAndSizeTexts) {
  const std::pair<const char*, int> numbers[] = {{"07", 7}, {"", 0}, {"12", 12}, {"0012", 12}};
  for (const auto& [text, value] : numbers) EXPECT_EQ(DataManager::IntParseFast(text), value) << text;
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -1.5 gives -2. The literal
  // 2.4999999f is stored as exactly 2.5, the nearest float, so it is a tie too and gives 2.
  const std::pair<float, int> rounds[] = {{2.5f, 2}, {3.5f, 4}, {1.6f, 2}, {-1.5f, -2}, {0.4999999f, 0}, {2.4999999f, 2}};
  for (const auto& [a, r] : rounds) EXPECT_EQ(DataManager::roundFn(a), r) << a;
  // Sizes are in millions of bytes with one decimal, and a zero decimal is dropped: 123456789 is
  // 123.46, shown as 123.5MB, while 1999999 rounds to 2.0 and shows 2MB. The half goes up here:
  // 50000 is 0.05 and gives 0.1, 49999 gives 0.
  const std::pair<long long, const char*> sizes[] = {
      {123456789, "123.5MB"}, {2000000, "2MB"}, {0, "0MB"}, {50000, "0.1MB"}, {49999, "0MB"}, {1999999, "2MB"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(DataManager::FormatVolumeSize(bytes), text) << bytes;
}

}  // namespace

namespace {

TEST_F(DataManagerTest, HelperLivesOnItsOwnPersistentObject) {
  launch();  // the start scene has been replaced by the intro since
  ASSERT_TRUE(WWWHelper::current);
  ASSERT_TRUE(WWWHelper::container);
  EXPECT_EQ(WWWHelper::container->name(), "WWWHelper");
  // Being in the persistent scene is what lets the helper outlive the start scene.
  EXPECT_EQ(WWWHelper::container->scene(), &app.runtime().scenes().persistent());
  EXPECT_EQ(WWWHelper::Instance(), WWWHelper::current.get());
  EXPECT_EQ(DataManager::current->helper.get(), WWWHelper::current.get());
  EXPECT_EQ(WWWHelper::current->HandlerCount(), 1u);
}

}  // namespace

TEST_F(DataManagerTest, FinishedPlaysAndPlayDaysSitBesideTheOtherKeys) {
  struct Case {
    const char* name;
    const char* finish;  // stored "bookFinish", nullptr = a file from before the key existed
    const char* days;    // stored "bookLastPlay"
    std::vector<int> finished;
    std::string day_of_volume_2;
  };
  // Index 1 is volume 2. In the last case two counts are extended with zeros, and the single
  // stored day belongs to volume 1, so volume 2 has none.
  const Case cases[] = {
      {"older file", nullptr, nullptr, per_volume({}), ""},
      {"stored", "[0,3,0,0,0,0,0,0,0,0,0,1]", "[\"\",\"2026-01-02\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]",
       per_volume({0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), "2026-01-02"},
      {"cut short", "[0,3,", "[\"\",", per_volume({}), ""},
      {"an older list", "[1,1]", "[\"2026-01-02\"]", per_volume({1, 1}), "" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      engine::store::PreferenceStore prefs(app.data_dir() / engine::store::kPreferencesFile);
      prefs.set("IsInit", "True");
      prefs.set("IsMute", "False");
      prefs.set("bookUse", stored({1, 1}));
      prefs.set("bookVersion", kZeros);
      prefs.set("bookDownLoad", stored({1}));
      // Removing matters for a rerun on the same file, where an earlier case has left its count.
      if (c.finish) prefs.set("bookFinish", c.finish); else prefs.remove("bookFinish");
      if (c.days) prefs.set("bookLastPlay", c.days); else prefs.remove("bookLastPlay");
      ASSERT_TRUE(prefs.flush());
    }
    launch();
    EXPECT_FALSE(app.logged("InitSave_PP"));
    EXPECT_EQ(dm().bookFinishList, c.finished);
    EXPECT_EQ(dm().bookLastPlayList[1], c.day_of_volume_2);
    EXPECT_EQ(dm().bookDownLoadList[0], 1);

    dm().CountFinishedPlay(1);
    dm().CountFinishedPlay(DataManager::kVolumeCount + 1);  // no such volume: ignored
    app.step();
    auto disk = on_disk();
    std::vector<int> after = c.finished;
    // Volume numbers passed to CountFinishedPlay start at one, so volume 1 raises index 0:
    // {1,1,0,...} becomes {2,1,0,...}. The out-of-range call must leave no trace in this list.
    ++after[0];
    EXPECT_EQ(disk.get("bookFinish"), nlohmann::json(after).dump());
    EXPECT_EQ(nlohmann::json::parse(disk.get("bookLastPlay"))[0], DataManager::TodayText());
    EXPECT_EQ(disk.get("bookUse"), stored({1, 1}));
    EXPECT_EQ(disk.get("bookDownLoad"), stored({1}));
    EXPECT_EQ(disk.get("IsMute"), "False");
  }
}
