#include "core/volume_list.hpp"
#include "app_driver.hpp"
#include "screen_checks.hpp"

namespace {

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// A fresh start against the local service: the list offers every volume, none dimmed;
// each shelf item downloads (the first is built in), plays and opens its game root in the
// container scene, its buttons whole on a 4:3 screen from the first frame on, and the back
// button leads to the shelf again.
TEST_F(E2E, EveryShelfVolumeDownloadsAndOpensItsGame) {
  const Screen tablet{1024, 768};
  LocalService service(dir);
  App app(data(), {"--service-url", service.url(), "--screen", "1024x768"});
  app.to_shelf();
  const Json use = app.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"}, {"field", "bookUseList"}})["value"];
  ASSERT_EQ(use.size(), static_cast<std::size_t>(volume_list::kCount));
  for (int v = 1; v <= volume_list::kCount; ++v) EXPECT_EQ(use[static_cast<std::size_t>(v - 1)], 1) << "volume " << v << " is offered";
  for (int v = 1; v <= volume_list::kCount; ++v) {
    SCOPED_TRACE(v);
    const std::string nn = two_digits(v);
    const std::string book = "Page_0/Items/Book_" + nn;
    const Json state = app.ok({{"cmd", "get"}, {"path", book}, {"component", "BookState_Controller"}, {"field", "currentBookState"}})["value"];
    EXPECT_NE(state, 4) << "not dimmed";
    if (v > 1) {
      EXPECT_TRUE(app.active(book + "/Download_Btn"));
      app.tap(book + "/Download_Btn");
      app.run_until_active(book + "/Play_Btn", 2400);
    }
    app.tap(book + "/Play_Btn");
    app.run_until_scene("vemo_b_kor_Contaner");
    app.run_until_active("vemo_b_kor_game_" + nn, 1200);
    expect_buttons_inside(app, tablet, "first frame of volume " + nn);
    app.step(10);
    app.tap("Back_Btn");
    app.run_until_scene("vemo_b_kor_Main");
    app.step(20);
  }
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
