/*
 * Plays the brushing volume from the shelf through a miss, two idle reminders, ten hits and a
 * retry. The driver class reads the ten spots' flags, the life count and the bar, and the test
 * compares them before and after each tap. Three viruses are expected on show until the last hit,
 * one of them carrying the guide. Which spots are used is read from the game each time, so the
 * test does not depend on a fixed order.
 */
#include <vector>

#include "game_driver.hpp"

namespace {

constexpr const char* kSpot = "vemo_b_kor_game_03_enemy";

using VirusBrushing = E2E;

std::string spot(int n) { return "Spot_" + std::to_string(n); }

class BrushingGame : public GameDriver {
 public:
  explicit BrushingGame(App& app) : GameDriver(app, "vemo_b_kor_game_03_p02", "game_03") {}

  bool spot_flag(int n, const char* field) {
    return app_.ok({{"cmd", "get"}, {"path", spot(n)}, {"component", kSpot}, {"field", field}, {"all", true}})["value"].get<bool>();
  }
  std::vector<int> shown() {
    std::vector<int> out;
    for (int n = 1; n <= 10; ++n)
      if (spot_flag(n, "IsShow")) out.push_back(n);
    return out;
  }
  // Returns 0 when no spot has the guide, which is free because spots count from 1. With two
  // guides the check fails and the higher number is returned.
  int guided() {
    int found = 0;
    for (int n = 1; n <= 10; ++n)
      if (spot_flag(n, "IsGuide")) {
        EXPECT_EQ(found, 0) << "one guide at a time";
        found = n;
      }
    return found;
  }
  float bar() { return get("Page_1/Bar_Fill", "Image", "fill_amount").get<float>(); }
  // Three viruses, the guide on the first of the order (a shown one), the bar full.
  void expect_game_start() {
    EXPECT_EQ(shown().size(), 3u);
    const int g = guided();
    ASSERT_NE(g, 0);
    // The order list counts spots from 0 and their names from 1: an entry of 4 means Spot_5.
    EXPECT_EQ(g, page("m_OrderStack")[0].get<int>() + 1);
    EXPECT_TRUE(app_.active(spot(g) + "/Guide"));
    EXPECT_TRUE(app_.active(spot(g) + "/Blink"));
    EXPECT_EQ(page("m_iLife").get<int>(), 10);
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_TRUE(app_.active("World/GirlBody"));
    EXPECT_FALSE(app_.active("World/Girl"));
    // The viruses wobble: their tap areas move.
    const int v = shown()[0];
    const Json before = app_.ok({{"cmd", "find"}, {"path", spot(v) + "/Virus/Touch"}})["objects"][0]["rect"];
    app_.step(9);
    const Json after = app_.ok({{"cmd", "find"}, {"path", spot(v) + "/Virus/Touch"}})["objects"][0]["rect"];
    EXPECT_NE(before, after) << spot(v) << " wobbles";
  }
};

// The volume from the service, opened from the shelf: a miss does nothing, 20 s without a tap
// bring the laugh and the task, ten real taps scrub the girl clean, the end popup follows and
// a retry starts the next game at once.
TEST_F(VirusBrushing, TenTapsScrubTheGirlCleanFromTheShelfToTheRetry) {
  LocalService service(dir);
  App app(data(), {"--service-url", service.url(), "--seed", "11"});
  BrushingGame game(app);
  game.open_title("03", 3600);
  EXPECT_EQ(game.started("Fx_Brush"), 1u);
  game.to_game_page();
  app.step(3);
  EXPECT_EQ(game.started("Nar_03_01"), 1u);
  game.expect_game_start();

  // The idle count runs once the task has been said.
  for (int i = 0; i < 900 && !game.page("m_IsCheckInteractive").get<bool>(); ++i) app.step(1);
  ASSERT_TRUE(game.page("m_IsCheckInteractive").get<bool>());
  const std::vector<int> before_miss = game.shown();
  const float idle = game.page("m_fTime").get<float>();
  app.ok({{"cmd", "tap"}, {"x", 1800}, {"y", 700}});
  app.step(2);
  EXPECT_EQ(game.shown(), before_miss) << "a tap beside the viruses does nothing";
  EXPECT_EQ(game.page("m_iLife").get<int>(), 10);
  EXPECT_EQ(game.started("Fx_VirusDeath0") + game.started("Fx_VirusDeath1"), 0u);
  // The idle time must have kept growing; a reset by the miss would make it smaller.
  EXPECT_GT(game.page("m_fTime").get<float>(), idle) << "not even to the idle count";

  // Jumps to just before the 20 s mark: with 2.5 s counted, (19.5 - 2.5) * 60 = 1020 frames. The
  // loop below then goes frame by frame, so that the checks run right when the laugh starts,
  // before the task is repeated.
  app.step(static_cast<int>((19.5f - game.page("m_fTime").get<float>()) * 60));
  EXPECT_EQ(game.started("Fx_VirusLaugh"), 0u);
  for (int i = 0; i < 60 && game.started("Fx_VirusLaugh") == 0; ++i) app.step(1);
  EXPECT_EQ(game.started("Fx_VirusLaugh"), 1u) << "20 s without a tap: the viruses laugh";
  EXPECT_EQ(game.started("Nar_03_01"), 1u);
  app.step(60);
  EXPECT_EQ(game.started("Nar_03_01"), 2u) << "then the task again";
  // With the 60 frames above this is 19 s after the first laugh, still too early; 90 more frames
  // make it 20.5 s.
  app.step(60 * 18);
  EXPECT_EQ(game.started("Fx_VirusLaugh"), 1u);
  app.step(90);
  EXPECT_EQ(game.started("Fx_VirusLaugh"), 2u) << "and again every 20 s";

  std::size_t deaths = 0;
  for (int k = 0; k < 10; ++k) {
    const std::vector<int> now = game.shown();
    ASSERT_EQ(now.size(), 3u) << "tap " << k;
    const int g = game.guided();
    // Even taps hit the guided virus, odd ones another.
    int target = g;
    // Takes the last shown spot that is not guided: with 2, 5 and 9 shown and the guide on 5 it is
    // 9, with the guide on 9 it is 5.
    if (k % 2 == 1)
      for (int n : now)
        if (n != g) target = n;
    app.tap(spot(target) + "/Virus/Touch");
    app.step(2);
    ++deaths;
    // A hit may play either death sound, so only their sum is fixed.
    EXPECT_EQ(game.started("Fx_VirusDeath0") + game.started("Fx_VirusDeath1"), deaths);
    // One more than the hits, because the title already played this sound once.
    EXPECT_EQ(game.started("Fx_Brush"), deaths + 1) << "the brush scrubs";
    EXPECT_EQ(game.page("m_iLife").get<int>(), 9 - k);
    EXPECT_NEAR(game.bar(), (9 - k) / 10.0f, 1e-5f);
    // The tenth hit ends the game: no virus takes the place of the last one, so the checks below
    // hold only for the first nine.
    if (k == 9) break;
    EXPECT_FALSE(game.spot_flag(target, "IsShow"));
    EXPECT_TRUE(app.active(spot(target) + "/Star"));
    EXPECT_TRUE(app.active(spot(target) + "/Death"));
    // Three at the start and nine replacements make 12 showings on ten spots, so a scrubbed spot
    // must be able to come back.
    EXPECT_EQ(game.shown().size(), 3u) << "another virus shows";
    const int g2 = game.guided();
    if (target == g) {
      EXPECT_NE(g2, g) << "the guide moves on";
      EXPECT_NE(g2, 0);
    } else {
      EXPECT_EQ(g2, g) << "another virus leaves the guide where it is";
    }
    // Gives the death effect time to end before the next tap, which may hit the same spot again.
    app.step(70);
    EXPECT_FALSE(app.active(spot(target) + "/Death"));
  }
  EXPECT_TRUE(app.active("World/Girl")) << "the clean girl";
  EXPECT_FALSE(app.active("World/GirlBody"));
  EXPECT_TRUE(game.shown().empty());
  EXPECT_TRUE(game.playing("Nar_03_02"));
  EXPECT_FALSE(app.active("Page_1/EndPopup"));
  app.run_until_active("Page_1/EndPopup", 900);
  EXPECT_EQ(game.started("Nar_Yeah"), 1u);
  app.run_until_active("EndPopupBtns/Retry_Btn", 60);
  app.run_until_active("Fireworks/FireWork_*", 300);
  EXPECT_TRUE(game.until_started("Nar_Retry", 1, 600));
  EXPECT_TRUE(game.page("m_IsInit").get<bool>());

  // Counted afresh because the idle reminders have already repeated the task.
  const std::size_t tasks = game.started("Nar_03_01");
  app.tap("EndPopupBtns/Retry_Btn");
  app.step(1);
  EXPECT_FALSE(app.active("Page_1/EndPopup"));
  EXPECT_EQ(game.started("Nar_03_01"), tasks + 1) << "the next game starts at once";
  // Life, bar, guide and the unwashed girl must all be back after a single frame.
  game.expect_game_start();
  app.tap("Back_Btn");
  app.run_until_scene("vemo_b_kor_Main");
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
