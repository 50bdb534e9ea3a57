#include "app_driver.hpp"
#include "sample_game_play.hpp"

namespace {

// The sample volume from the shelf, offline, played to its end popup with real drags; every
// frame is drawn, as in a window (pictures decode, scale and give their memory back meanwhile).
TEST_F(E2E, SampleGameFromTheShelfToTheEndPopup) {
  App app(data(), {"--offline", "--seed", "7", "--screen", "960x540"});
  app.ok({{"cmd", "drawing"}, {"on", true}});
  app.to_shelf();
  app.tap("Page_0/Items/Book_01/Play_Btn");
  app.run_until_scene("vemo_b_kor_Contaner");
  EXPECT_EQ(sample_game::play_to_end_popup([&](const Json& r) { return app.send(r); }), "");
  app.run_until_active("EndPopupBtns/Retry_Btn", 120);
  app.run_until_active("Fireworks", 600);
  Json sounds = app.ok({{"cmd", "sounds"}});
  EXPECT_NE(sounds.dump().find("Nar_Yeah"), std::string::npos);
  app.tap("Back_Btn");
  app.run_until_scene("vemo_b_kor_Main");
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
