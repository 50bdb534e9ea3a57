#include "app_driver.hpp"
#include "sample_game_play.hpp"
#include "screen_checks.hpp"
#include "tests/support/case_name.hpp"

namespace {

class ScreenFit : public E2E, public ::testing::WithParamInterface<Screen> {};

// Home, both shelf tabs, the title-song player and the game's buttons at the window's minimum
// size, tablet, laptop, television and long-phone shapes.
TEST_P(ScreenFit, EveryButtonIsWholeOnTheScreen) {
  const Screen s = GetParam();
  LocalService service(dir);
  App app(data(), {"--service-url", service.url(), "--screen", std::to_string(s.w) + "x" + std::to_string(s.h)});
  app.to_home();
  app.step(5);
  expect_buttons_inside(app, s, "home");

  app.tap("Shelf_Btn");
  app.run_until_scene("vemo_b_kor_Main");
  app.step(20);
  expect_buttons_inside(app, s, "shelf, volume tab");
  app.tap("Tab_1");
  app.run_until_active("Page_1");
  app.step(5);
  expect_buttons_inside(app, s, "shelf, song tab");

  app.tap("Page_1/Items/Song_01/Play_Btn");
  app.run_until_scene("vemo_b_kor_Video");
  app.run_until_active("Pause_Btn", 600);
  app.step(30);
  expect_buttons_inside(app, s, "title-song player");
  app.tap("Pause_Btn");
  app.run_until_active("Play_Btn", 60);
  expect_buttons_inside(app, s, "title-song player, paused");

  app.tap("Back_Btn");
  app.run_until_scene("vemo_b_kor_Main");
  app.step(20);
  app.tap("Tab_0");
  app.run_until_active("Page_0");
  app.step(5);
  app.tap("Page_0/Items/Book_01/Play_Btn");
  app.run_until_scene("vemo_b_kor_Contaner");
  app.run_until_active("vemo_b_kor_game_01");
  app.run_until_active("*/Next_Glow", 3600);
  expect_buttons_inside(app, s, "game title page");
  // Played to its end with real drags: the choices and their answers are reachable.
  EXPECT_EQ(sample_game::play_to_end_popup([&](const Json& r) { return app.send(r); }), "");
  app.run_until_active("EndPopupBtns/Retry_Btn", 120);
  app.step(60);
  expect_buttons_inside(app, s, "game end popup");
  EXPECT_EQ(app.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit,
                         ::testing::Values(Screen{1024, 600}, Screen{1024, 768}, Screen{1280, 800}, Screen{1920, 1080}, Screen{2340, 1080}),
                         test_support::PrintedCaseName{});

// While a download runs the cover takes every tap: the close button and another volume only
// bring the wait message; no quit popup, no second download.
TEST_F(E2E, TheDownloadCoverBlocksTheShelfAndAsksToWait) {
  LocalService service(dir, LocalService::default_root(), {"--stall", "/content/05"});
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  app.tap("Page_0/Items/Book_05/Download_Btn");
  app.run_until_active("Download_Dupge", 120);
  app.step(5);

  const struct {
    const char* path;
  } taps[] = {{"Close_Btn"}, {"Page_0/Items/Book_02/Download_Btn"}, {"Tab_1"}, {"Sound_Toggle/On"}};
  for (const auto& t : taps) {
    app.tap(t.path);
    app.step(5);
    const Json d = app.ok({{"cmd", "dialog"}});
    ASSERT_FALSE(d["dialog"].is_null()) << t.path;
    EXPECT_EQ(d["dialog"]["message"], "다운로드 완료 시 까지\n기다려 주기 바랍니다.") << t.path;
    app.ok({{"cmd", "dialog_press"}, {"button", "확인"}});
    app.step(2);
    EXPECT_FALSE(app.active("BackCanvas")) << t.path;
    EXPECT_TRUE(app.active("Page_0")) << t.path;
    EXPECT_FALSE(app.active("Page_0/Items/Book_02/Download_Bar")) << t.path;
    EXPECT_TRUE(app.active("Sound_Toggle/On")) << t.path;
  }
  EXPECT_TRUE(app.active("Download_Dupge"));
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace

namespace {

// What the first frame of a scene may not show: parts whose state the scene sets a frame or
// two later (item buttons and bars, the other toggle face, the cover, the title words, the
// choices of a stage).
void expect_hidden(App& app, const char* where, std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    const Json r = app.ok({{"cmd", "find"}, {"path", path}});
    EXPECT_TRUE(r["objects"].empty()) << where << ": " << path << " shows on the first frame: " << r.dump();
  }
}

TEST_F(E2E, FirstFramesShowNoStateBeforeItIsSet) {
  App app(data(), {"--offline"});
  app.to_home();
  app.tap("Shelf_Btn");
  app.run_until_scene("vemo_b_kor_Main");
  expect_hidden(app, "shelf", {"Items/*/Download_Btn", "Items/*/Play_Btn", "Items/*/Download_Bar", "Items/*/Dim_Img",
                               "Items/*/X_Btn", "Download_Dupge", "Sound_Toggle/Off"});
  app.step(20);
  EXPECT_TRUE(app.active("Page_0/Items/Book_01/Play_Btn"));
  app.tap("Page_0/Items/Book_01/Play_Btn");
  app.run_until_active("vemo_b_kor_game_01");
  expect_hidden(app, "title page", {"Page_0/TitleObj_*"});
  app.run_until_active("*/Next_Glow", 3600);
  app.tap("*/Next_Btn");
  app.run_until_active("Page_1", 120);
  expect_hidden(app, "game page", {"Page_1/Box", "Box/Choice_*"});
  app.run_until_active("Page_1/Box/Choice_0", 120);
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
