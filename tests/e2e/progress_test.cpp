#include "app_driver.hpp"
#include "sample_game_play.hpp"

namespace {

std::string star(int volume) {
  return "Page_0/Items/Book_" + std::string(volume < 10 ? "0" : "") + std::to_string(volume) + "/Star_Img";
}

TEST_F(E2E, FinishingVolumeOneStarsItOnTheShelfAfterARestart) {
  LocalService service(dir);
  {
    App app(data(), {"--service-url", service.url()});
    app.to_shelf();
    for (int v = 1; v <= 12; ++v) EXPECT_FALSE(app.active(star(v))) << v;
    app.tap("Page_0/Items/Book_01/Play_Btn");
    app.run_until_scene("vemo_b_kor_Contaner");
    EXPECT_EQ(sample_game::play_to_end_popup([&](const Json& r) { return app.send(r); }), "");
    app.step(5);
    EXPECT_EQ(app.quit(), 0);
  }
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  EXPECT_TRUE(app.active(star(1)));
  for (int v = 2; v <= 12; ++v) EXPECT_FALSE(app.active(star(v))) << v;
  const Json finished = app.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"},
                                {"field", "bookFinishList"}})["value"];
  EXPECT_EQ(finished, Json({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
