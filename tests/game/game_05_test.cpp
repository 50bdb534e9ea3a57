/*
 * Plays the feeding game through its pages and checks stage, sounds and visible objects after each
 * drag. The fixture asks the running page component for its fields on each call, so its helpers
 * follow the stage as it moves on. Both tests enter through open_game_page; the first then feeds
 * four animals and retries, the second leaves the page idle until the task is spoken again.
 */
#include "game/object_manager.hpp"
#include "playthrough.hpp"

namespace {

using test_support::Playthrough;
using Json = engine::Json;

constexpr const char* kPage = "vemo_b_kor_game_05_p02";

class FeedingGame : public Playthrough {
 protected:
  void open_game_page() {
    ASSERT_NO_FATAL_FAILURE(title_from_package("05"));
    EXPECT_EQ(started("Fx_EatApple"), 1u);
    EXPECT_EQ(started("Nar_Title_05_01"), 1u);
    EXPECT_TRUE(is_playing("BGM_05"));
    tap("*/Next_Btn");
    ASSERT_TRUE(wait_until([&] { return active("Page_1"); }, 120));
  }
  Json page(const std::string& field) { return get("*/Page_1", kPage, field); }
  int stage() { return page("m_iStage").get<int>(); }
  // The current stage indexes the list, so the same call names another food once the stage has
  // advanced; keep the value if one stage's food is needed later.
  int food() { return page("m_FoodList")[static_cast<std::size_t>(stage())].get<int>(); }
  // The foods are numbered 0 and 1, so 1 - correct is the other one: with a correct index of 1 the
  // right item is Food_1 and the wrong one Food_0.
  std::string food_item(bool right) {
    const int correct = page("m_iCorrectIndex").get<int>();
    return "Page_1/Food_" + std::to_string(right ? correct : 1 - correct);
  }
  std::string task(int f) {
    char buf[32];
    // Food 0 gives Nar_05_02 and food 1 gives Nar_05_03; the offset leaves Nar_05_01 to the
    // introduction.
    std::snprintf(buf, sizeof buf, "Nar_05_%02d", f + 2);
    return buf;
  }
};

TEST_F(FeedingGame, FeedsFourAnimalsFromTheirPackageToTheEndPopup) {
  open_game_page();
  std::set<int> fed;
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(wait_until([&] { return stage() == k && active("Page_1/Food_0"); }, 600));
    // While the animal rises the foods cannot be moved.
    ASSERT_TRUE(page("m_IsLock").get<bool>());
    const std::string rising_food = food_item(true);
    const Json home = rect(rising_food);
    drag(rising_food, "Page_1/Answer");
    EXPECT_TRUE(same_place(rect(rising_food), home));
    EXPECT_EQ(started("CollectSnd"), static_cast<std::size_t>(k));
    ASSERT_TRUE(wait_until([&] { return !page("m_IsLock").get<bool>(); }, 120));
    const int f = food();
    fed.insert(f);
    EXPECT_EQ(started("Nar_05_01"), 1u) << "the introduction plays on the first stage only";
    ASSERT_TRUE(wait_until([&] { return started(task(f)) >= 1; }, 600)) << task(f);
    EXPECT_EQ(page("m_WrongFoodList").size(), 3u);
    // The count runs on over the stages, so the checks below compare with the value taken here.
    const auto fails = started("FailSnd");
    drag(food_item(false), "Page_1/Answer");
    EXPECT_EQ(started("FailSnd"), fails + 1) << "a wrong food plays fail";
    drag_to_point(food_item(true), 300, 150);
    EXPECT_EQ(started("FailSnd"), fails + 2) << "the right food on empty space plays fail";
    // Twenty frames are a third of a second, well above the 0.1 checked below, so an idle count
    // that was not restarted would show.
    step(20);
    drag(food_item(true), food_item(false));
    EXPECT_EQ(started("FailSnd"), fails + 3) << "the right food on the other food plays fail";
    EXPECT_LT(page("m_fTime").get<float>(), 0.1f) << "and restarts the idle count";
    drag(food_item(true), "Page_1/Answer");
    EXPECT_EQ(started("CollectSnd"), static_cast<std::size_t>(k + 1));
    EXPECT_TRUE(is_playing("Nar_05_06"));
    EXPECT_FALSE(active("Page_1/Food_0"));
    EXPECT_TRUE(active("Page_1/Star"));
    ASSERT_TRUE(wait_until([&] { return stage() == k + 1; }, 600));
  }
  EXPECT_EQ(fed.size(), 4u) << "every animal comes once";
  // The end popup's timeline and the retry are the shared suite's (every_game_test).
  ASSERT_TRUE(active("Page_1/EndPopup"));
  ASSERT_TRUE(wait_until([&] { return active("Fireworks/FireWork_*"); }, 240));
  shoot("game_05_end");

  tap("*/Retry_Btn");
  step(2);
  EXPECT_EQ(stage(), 0);
  // The count still includes the first game's start, so 2 means one more after the retry.
  ASSERT_TRUE(wait_until([&] { return started("Nar_05_01") == 2; }, 600)) << "a new game starts with the introduction";
}

TEST_F(FeedingGame, TheIdleHintRepeatsTheAnimalsOwnTask) {
  // The timing of the hint is the shared suite's; here which narration this game repeats.
  open_game_page();
  ASSERT_TRUE(wait_until([&] { return !page("m_IsLock").get<bool>(); }, 600));
  const std::string key = task(food());
  ASSERT_TRUE(wait_until([&] { return started(key) == 1; }, 900));
  ASSERT_TRUE(wait_until([&] { return started(key) == 2; }, 60 * 31)) << key;
  EXPECT_EQ(started("Nar_05_01"), 1u) << "not the introduction";
}

}  // namespace
