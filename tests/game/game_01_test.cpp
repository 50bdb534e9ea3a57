/*
 * Plays the first game the way a child would, by taps and drags on object paths, and reads the
 * page's fields to know what to do next. The fixture opens the game page and works out from the
 * stage, the drawn order and the correct index which part to drag and where to. The tests then
 * cover a full run with retry, the idle hint, the random order of the animals, and the spoken
 * encouragement after wrong answers. Input is refused while the page is locked, so a test waits
 * for the unlock before it drags.
 */
#include "game/object_manager.hpp"
#include "playthrough.hpp"

namespace {

using test_support::Playthrough;
using Json = engine::Json;

constexpr const char* kPage = "vemo_b_kor_game_01_p02";
// A refused part shakes its "no" at home for 0.36 s.
constexpr int kShakeFrames = 22;

// Looks up the current stage and choices afresh at each call, so a path it returns holds for the
// stage at that moment and must not be kept across a stage change.
class FacePartGame : public Playthrough {
 protected:
  // Leaves the game on Page_1 with the task possibly still locked. A failed ASSERT in here ends
  // this helper but not the test that called it.
  void open_game_page() {
    place_builtin("vemo_b_kor_game_01");
    ASSERT_TRUE(wait_until([&] { return active("*/Next_Glow"); })) << "the next button twinkles after the title";
    EXPECT_EQ(started("Nar_Title_01_01"), 1u);
    EXPECT_EQ(started("Nar_Title_01_02"), 1u);
    EXPECT_TRUE(is_playing("BGM_01"));
    tap("*/Next_Btn");
    tap("*/Next_Btn");  // the second press finds the button no longer interactable
    ASSERT_TRUE(wait_until([&] { return active("Page_1"); }, 120));
    EXPECT_EQ(logged_count("currentPageNum: 1"), 1u);
    EXPECT_EQ(started("BtnSnd"), 1u);
    EXPECT_FALSE(active("Page_0"));
  }
  Json page(const std::string& field) { return get("*/Page_1", kPage, field); }
  int stage() { return page("m_iStage").get<int>(); }
  // The number of the animal in play: with an order of {2, 0, 1}, stage 1 gives 0. After the last
  // stage there is no entry to read until a retry has reset the stage.
  int content() { return page("m_OrderStack")[static_cast<std::size_t>(stage())].get<int>(); }
  void wait_unlocked_task() {
    ASSERT_TRUE(wait_until([&] { return !page("m_IsLock").get<bool>(); }, 600));
  }
  // Waits up to 15 s for clips whose names begin with "Nar_" to end. The line "na_try_again" does
  // not match that prefix and is not waited for.
  void wait_quiet() {
    ASSERT_TRUE(wait_until(
        [&] {
          for (const auto& name : playing())
            if (name.starts_with("Nar_")) return false;
          return true;
        },
        900));
  }
  std::string answer() { return "Frame_" + std::to_string(content()) + "/Answer"; }
  std::string choice(bool right) {
    // There are two choices, 0 and 1, so one minus the correct index is the wrong one.
    const int correct = page("m_iCorrectIndex").get<int>();
    return "Box/Choice_" + std::to_string(right ? correct : 1 - correct);
  }
};

TEST_F(FacePartGame, PlaysFromTheTitleToTheEndPopupOnTheTimeline) {
  open_game_page();
  std::set<int> contents;
  for (int k = 0; k < 3; ++k) {
    wait_unlocked_task();
    ASSERT_EQ(stage(), k);
    contents.insert(content());
    EXPECT_EQ(started("Nar_01_01"), static_cast<std::size_t>(k + 1)) << "the task narration starts each stage";
    // Sounds are counted over the whole run, so each stage compares with the count at its own
    // start.
    const auto fails = started("FailSnd");
    const Json home = rect(choice(false));
    drag(choice(false), answer());
    EXPECT_EQ(started("FailSnd"), fails + 1) << "a wrong part plays fail";
    step(kShakeFrames);
    EXPECT_TRUE(same_place(rect(choice(false)), home)) << "and goes home";
    drag(choice(true), "Page_1/Box");
    EXPECT_EQ(started("FailSnd"), fails + 2) << "the right part dropped on empty space plays fail";
    // Half a second without input lets the idle count grow past 0.3, so that the drop below 0.1
    // after the next drag must be a restart.
    step(30);
    EXPECT_GT(page("m_fTime").get<float>(), 0.3f);
    drag(choice(true), choice(false));
    EXPECT_EQ(started("FailSnd"), fails + 3) << "the right part on the other part plays fail";
    EXPECT_LT(page("m_fTime").get<float>(), 0.1f) << "and restarts the idle count";
    drag(choice(true), answer());
    EXPECT_EQ(started("CollectSnd"), static_cast<std::size_t>(k + 1));
    EXPECT_TRUE(is_playing("Nar_Success"));
    EXPECT_TRUE(page("m_IsLock").get<bool>());
    // The stage moves on after the success narration, so content() still names the animal just
    // completed.
    EXPECT_TRUE(active("Animal_" + std::to_string(content()))) << "the completed animal shows";
    EXPECT_TRUE(active("Page_1/Star"));
    // Locked: nothing can be dragged while the success narration plays.
    if (k < 2) {
      const std::string other = choice(false);
      const Json before = rect(other);
      const auto fails_now = started("FailSnd");
      drag(other, "Animal_" + std::to_string(content()));
      EXPECT_TRUE(same_place(rect(other), before));
      EXPECT_EQ(started("FailSnd"), fails_now);
    }
    ASSERT_TRUE(wait_until([&] { return stage() == k + 1; }, 600));
  }
  // Three stages and three different numbers mean that no animal came twice.
  EXPECT_EQ(contents.size(), 3u) << "each animal once";

  // The end popup's timeline and the retry are the shared suite's (every_game_test).
  ASSERT_TRUE(active("Page_1/EndPopup"));
  ASSERT_TRUE(wait_until([&] { return active("Fireworks/FireWork_*"); }, 240));
  step(80);
  shoot("game_01_end");

  // Retry: stage 0 again with a fresh order.
  tap("*/Retry_Btn");
  step(2);
  EXPECT_EQ(stage(), 0);
  wait_unlocked_task();
  // One for each of the three stages and one for the stage the retry began.
  EXPECT_EQ(started("Nar_01_01"), 4u);
  EXPECT_EQ(page("m_OrderStack").size(), 3u);
}

TEST_F(FacePartGame, TheIdleHintRepeatsTheTaskAndBlinksTheMark) {
  // The timing of the hint is the shared suite's; here what this game's hint does.
  open_game_page();
  wait_unlocked_task();
  ASSERT_TRUE(wait_until([&] { return !is_playing("Nar_01_01"); }, 600));
  // The first line has ended, so a second start can come from the hint; the limit is 31 s of
  // frames.
  ASSERT_TRUE(wait_until([&] { return started("Nar_01_01") == 2; }, 60 * 31));
  EXPECT_TRUE(active("Frame_" + std::to_string(content()) + "/Focus"));
}

TEST_F(FacePartGame, EveryOrderOfTheThreeAnimalsOccursOverSeeds) {
  std::set<std::vector<int>> orders;
  // Three animals have 3! = 6 orders. The seeds are fixed, so the result is the same on each run,
  // and the loop stops as soon as the six are found.
  for (std::uint64_t seed = 1; seed <= 40 && orders.size() < 6; ++seed) {
    // Seeded before the game is placed, so that its draws follow from this seed.
    engine::Random::global().seed(seed);
    engine::Object* root = place_builtin("vemo_b_kor_game_01");
    step(3);
    auto* manager = root->get_component<vemo_b_kor_game_ObjectManager>();
    manager->SetCurrentPage(1);
    orders.insert(page("m_OrderStack").get<std::vector<int>>());
    // The old game has to go before the next is placed, since page() finds its object by a path
    // that would fit both.
    root->destroy();
    step(2);
  }
  EXPECT_EQ(orders.size(), 6u);
}

// A wrong answer shakes the refused part at home; the second in a row brings a gentle "try
// again" once the cue is over, which a touch stops; after it, or after a right answer, the
// row starts over.
TEST_F(FacePartGame, TwoWrongAnswersInARowBringATryAgainThatATouchStops) {
  open_game_page();
  wait_unlocked_task();
  // The task narration must be over, or it could mix with the line this test listens for.
  wait_quiet();
  const Json home = rect(choice(false));
  drag(choice(false), answer());
  EXPECT_FALSE(same_place(rect(choice(false)), home)) << "the refused part shakes";
  step(kShakeFrames);
  EXPECT_TRUE(same_place(rect(choice(false)), home)) << "and settles at home";
  seconds(1);
  EXPECT_EQ(started("na_try_again"), 0u) << "one wrong answer is not a row";

  drag(choice(false), answer());
  EXPECT_TRUE(is_playing("FailSnd"));
  EXPECT_FALSE(is_playing("na_try_again")) << "not over the cue";
  ASSERT_TRUE(wait_until([&] { return is_playing("na_try_again"); }, 60)) << "the second in a row";
  EXPECT_FALSE(is_playing("FailSnd"));
  command({{"cmd", "tap"}, {"path", "Page_1/Box"}});
  step(1);
  EXPECT_FALSE(is_playing("na_try_again")) << "a touch stops it";

  // The third wrong answer is the first of a new row, so the count stays at one.
  drag(choice(false), answer());
  seconds(1);
  EXPECT_EQ(started("na_try_again"), 1u) << "the row started over once it was said";
  drag(choice(true), answer());
  ASSERT_TRUE(wait_until([&] { return stage() == 1; }, 600));
  wait_unlocked_task();
  wait_quiet();
  // Had the right answer not ended the row, this wrong one would be the second after the one
  // before it, and the line would have been said twice.
  drag(choice(false), answer());
  seconds(1);
  EXPECT_EQ(started("na_try_again"), 1u) << "a right answer ended the row";
}

}  // namespace
