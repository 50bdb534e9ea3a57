/*
 * Plays the third volume's brushing game from the shelf to a retry, reading the game's own fields
 * after each step to check that screen, sounds and counters agree. The fixture's helpers turn
 * automation replies into plain values, such as which spots show a virus or how often a sound was
 * started. The single test is one continuous run: each stage relies on the state the one before
 * left, so stages cannot be reordered or skipped.
 */
#include <vector>

#include "app_driver.hpp"

namespace {

constexpr const char* kBook = "Page_0/Items/Book_03";
constexpr const char* kPage = "vemo_b_kor_game_03_p02";
constexpr const char* kSpot = "vemo_b_kor_game_03_enemy";

class VirusBrushing : public E2E {
 protected:
  // Expects a fresh app whose volume 3 is not yet downloaded, and returns with the game's object
  // active and its title page still running.
  void open(App& app) {
    app.to_shelf();
    app.tap(std::string(kBook) + "/Download_Btn");
    app.run_until_active(std::string(kBook) + "/Play_Btn", 2400);
    app.tap(std::string(kBook) + "/Play_Btn");
    app.run_until_scene("vemo_b_kor_Contaner");
    app.run_until_active("vemo_b_kor_game_03");
  }
  // Counts entries whether or not they still play, so the result is a running total; the test
  // compares it before and after an action.
  static std::size_t started(App& app, const std::string& name) {
    std::size_t n = 0;
    const Json reply = app.ok({{"cmd", "sounds"}});
    for (const auto& s : reply["sounds"])
      if (s["name"] == name) ++n;
    return n;
  }
  static bool playing(App& app, const std::string& name) {
    const Json reply = app.ok({{"cmd", "sounds"}});
    for (const auto& s : reply["sounds"])
      if (s["name"] == name && s["playing"].get<bool>()) return true;
    return false;
  }
  static Json page(App& app, const std::string& field) {
    return app.ok({{"cmd", "get"}, {"path", "Page_1"}, {"component", kPage}, {"field", field}})["value"];
  }
  static std::string spot(int n) { return "Spot_" + std::to_string(n); }
  static bool spot_flag(App& app, int n, const char* field) {
    return app.ok({{"cmd", "get"}, {"path", spot(n)}, {"component", kSpot}, {"field", field}, {"all", true}})["value"].get<bool>();
  }
  // Spots are numbered from 1 to 10, and the result is in rising order.
  static std::vector<int> shown(App& app) {
    std::vector<int> out;
    for (int n = 1; n <= 10; ++n)
      if (spot_flag(app, n, "IsShow")) out.push_back(n);
    return out;
  }
  // Returns 0 when no spot is guided, which works because spot numbers start at 1.
  static int guided(App& app) {
    int found = 0;
    for (int n = 1; n <= 10; ++n)
      if (spot_flag(app, n, "IsGuide")) {
        EXPECT_EQ(found, 0) << "one guide at a time";
        found = n;
      }
    return found;
  }
  static float bar(App& app) {
    return app.ok({{"cmd", "get"}, {"path", "Page_1/Bar_Fill"}, {"component", "Image"}, {"field", "fill_amount"}})["value"];
  }
  // Three viruses, the guide on the first of the order (a shown one), the bar full.
  static void expect_game_start(App& app) {
    EXPECT_EQ(shown(app).size(), 3u);
    const int g = guided(app);
    ASSERT_NE(g, 0);
    // The order holds indexes from 0 while spots count from 1: an entry of 4 means Spot_5.
    EXPECT_EQ(g, page(app, "m_OrderStack")[0].get<int>() + 1);
    EXPECT_TRUE(app.active(spot(g) + "/Guide"));
    EXPECT_TRUE(app.active(spot(g) + "/Blink"));
    EXPECT_EQ(page(app, "m_iLife").get<int>(), 10);
    EXPECT_FLOAT_EQ(bar(app), 1.0f);
    EXPECT_TRUE(app.active("World/GirlBody"));
    EXPECT_FALSE(app.active("World/Girl"));
    // The viruses wobble: their tap areas move.
    const int v = shown(app)[0];
    const Json before = app.ok({{"cmd", "find"}, {"path", spot(v) + "/Virus/Touch"}})["objects"][0]["rect"];
    app.step(9);
    const Json after = app.ok({{"cmd", "find"}, {"path", spot(v) + "/Virus/Touch"}})["objects"][0]["rect"];
    EXPECT_NE(before, after) << spot(v) << " wobbles";
  }
};

// The volume from the service, opened from the shelf: a miss does nothing, 20 s without a tap
// bring the laugh and the task, ten real taps scrub the girl clean, the end popup follows and
// a retry starts the next game at once.
TEST_F(VirusBrushing, TenTapsScrubTheGirlCleanFromTheShelfToTheRetry) {
  LocalService service(dir);
  App app(data(), {"--service-url", service.url(), "--seed", "11"});
  open(app);
  app.run_until_active("*/Next_Glow", 3600);
  EXPECT_EQ(started(app, "Fx_Brush"), 1u);
  EXPECT_EQ(started(app, "Nar_Title_03_01"), 1u);
  EXPECT_TRUE(playing(app, "BGM_03"));
  app.tap("*/Next_Btn");
  app.run_until_active("Page_1", 120);
  app.step(3);
  EXPECT_EQ(started(app, "Nar_03_01"), 1u);
  expect_game_start(app);

  // The idle count runs once the task has been said.
  for (int i = 0; i < 900 && !page(app, "m_IsCheckInteractive").get<bool>(); ++i) app.step(1);
  ASSERT_TRUE(page(app, "m_IsCheckInteractive").get<bool>());
  const std::vector<int> before_miss = shown(app);
  const float idle = page(app, "m_fTime").get<float>();
  // A raw screen point is tapped, not an object's path, so that the tap can land beside the
  // viruses.
  app.ok({{"cmd", "tap"}, {"x", 1800}, {"y", 700}});
  app.step(2);
  EXPECT_EQ(shown(app), before_miss) << "a tap beside the viruses does nothing";
  EXPECT_EQ(page(app, "m_iLife").get<int>(), 10);
  EXPECT_EQ(started(app, "Fx_VirusDeath0") + started(app, "Fx_VirusDeath1"), 0u);
  // A miss must not restart the idle time: the value read before the tap has to keep growing.
  EXPECT_GT(page(app, "m_fTime").get<float>(), idle) << "not even to the idle count";

  // Steps to about half a second before the laugh at 60 frames a second: with 0.5 s already
  // counted, (19.5 - 0.5) * 60 gives 1140 frames. The cast drops a fraction of a frame, so it
  // never overshoots.
  app.step(static_cast<int>((19.5f - page(app, "m_fTime").get<float>()) * 60));
  EXPECT_EQ(started(app, "Fx_VirusLaugh"), 0u);
  // Stops on the very frame the laugh starts, which makes the frame counts below run from that
  // moment.
  for (int i = 0; i < 60 && started(app, "Fx_VirusLaugh") == 0; ++i) app.step(1);
  EXPECT_EQ(started(app, "Fx_VirusLaugh"), 1u) << "20 s without a tap: the viruses laugh";
  EXPECT_EQ(started(app, "Nar_03_01"), 1u);
  app.step(60);
  EXPECT_EQ(started(app, "Nar_03_01"), 2u) << "then the task again";
  // With the 60 frames above this is 1140 frames, 19 s after the first laugh, so the second is not
  // due yet. The next 90 frames bring it to 20.5 s, past the mark.
  app.step(60 * 18);
  EXPECT_EQ(started(app, "Fx_VirusLaugh"), 1u);
  app.step(90);
  EXPECT_EQ(started(app, "Fx_VirusLaugh"), 2u) << "and again every 20 s";

  std::size_t deaths = 0;
  for (int k = 0; k < 10; ++k) {
    const std::vector<int> now = shown(app);
    ASSERT_EQ(now.size(), 3u) << "tap " << k;
    const int g = guided(app);
    // Even taps hit the guided virus, odd ones another.
    int target = g;
    // Keeps the last shown spot that is not guided: with 2, 5 and 9 shown and the guide on 5, the
    // target is 9.
    if (k % 2 == 1)
      for (int n : now)
        if (n != g) target = n;
    app.tap(spot(target) + "/Virus/Touch");
    app.step(2);
    ++deaths;
    EXPECT_EQ(started(app, "Fx_VirusDeath0") + started(app, "Fx_VirusDeath1"), deaths);
    // One more than the deaths, because the title page has already started this sound once.
    EXPECT_EQ(started(app, "Fx_Brush"), deaths + 1) << "the brush scrubs";
    // The first tap (k = 0) leaves a life of 9 and the bar at 0.9, the tenth leaves 0 for both.
    EXPECT_EQ(page(app, "m_iLife").get<int>(), 9 - k);
    EXPECT_NEAR(bar(app), (9 - k) / 10.0f, 1e-5f);
    // The last tap ends the game, so no new virus or guide follows and the checks below would not
    // hold.
    if (k == 9) break;
    EXPECT_FALSE(spot_flag(app, target, "IsShow"));
    EXPECT_TRUE(app.active(spot(target) + "/Star"));
    EXPECT_TRUE(app.active(spot(target) + "/Death"));
    EXPECT_EQ(shown(app).size(), 3u) << "another virus shows";
    const int g2 = guided(app);
    if (target == g) {
      EXPECT_NE(g2, g) << "the guide moves on";
      EXPECT_NE(g2, 0);
    } else {
      EXPECT_EQ(g2, g) << "another virus leaves the guide where it is";
    }
    // Lets the death effect run out, so the next round starts without it.
    app.step(70);
    EXPECT_FALSE(app.active(spot(target) + "/Death"));
  }
  // The reverse of the start, where the body is active and the clean girl is not.
  EXPECT_TRUE(app.active("World/Girl")) << "the clean girl";
  EXPECT_FALSE(app.active("World/GirlBody"));
  EXPECT_TRUE(shown(app).empty());
  EXPECT_TRUE(playing(app, "Nar_03_02"));
  EXPECT_FALSE(app.active("Page_1/EndPopup"));
  app.run_until_active("Page_1/EndPopup", 900);
  EXPECT_EQ(started(app, "Nar_Yeah"), 1u);
  app.run_until_active("EndPopupBtns/Retry_Btn", 60);
  app.run_until_active("Fireworks/FireWork_*", 300);
  app.step(130);
  EXPECT_EQ(started(app, "Nar_Retry"), 1u);
  EXPECT_TRUE(page(app, "m_IsInit").get<bool>());

  // The task has been said several times by now, so the retry is measured against this count and
  // not against a fixed number.
  const std::size_t tasks = started(app, "Nar_03_01");
  app.tap("EndPopupBtns/Retry_Btn");
  app.step(1);
  EXPECT_FALSE(app.active("Page_1/EndPopup"));
  EXPECT_EQ(started(app, "Nar_03_01"), tasks + 1) << "the next game starts at once";
  expect_game_start(app);
  app.tap("Back_Btn");
  app.run_until_scene("vemo_b_kor_Main");
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
