/*
 * Plays the sample volume offline with a fixed seed, reading the right answer of each of its three
 * stages from the page's own fields. After the popup it waits for the retry button and the
 * fireworks, checks the sounds and goes back to the shelf's scene.
 */
#include "app_driver.hpp"

namespace {

// The sample volume from the shelf, offline, played to its end popup with real drags.
TEST_F(E2E, SampleGameFromTheShelfToTheEndPopup) {
  App app(data(), {"--offline", "--seed", "7"});
  app.to_shelf();
  app.tap("Page_0/Items/Book_01/Play_Btn");
  app.run_until_scene("vemo_b_kor_Contaner");
  app.run_until_active("*/Next_Glow", 3600);
  app.tap("*/Next_Btn");
  app.run_until_active("Page_1", 120);

  auto page = [&](const char* field) {
    return app.ok({{"cmd", "get"}, {"path", "*/Page_1"}, {"component", "vemo_b_kor_game_01_p02"}, {"field", field}})["value"];
  };
  for (int k = 0; k < 3; ++k) {
    // A locked page is not ready for the drag, so wait up to 600 frames for it.
    for (int i = 0; i < 600 && page("m_IsLock").get<bool>(); ++i) app.step(1);
    ASSERT_EQ(page("m_iStage").get<int>(), k);
    // The stage's entry in the order names the frame to drop on; the correct index names the
    // choice to drag.
    const int content = page("m_OrderStack")[static_cast<std::size_t>(k)].get<int>();
    const int correct = page("m_iCorrectIndex").get<int>();
    app.ok({{"cmd", "drag"}, {"from", "Box/Choice_" + std::to_string(correct)},
            {"to", "Frame_" + std::to_string(content) + "/Answer"}, {"frames", 12}});
    // A stage that does not move on shows up in the next round's stage check, or after the last
    // one in the wait for the popup.
    for (int i = 0; i < 600 && page("m_iStage").get<int>() == k; ++i) app.step(1);
  }
  app.run_until_active("Page_1/EndPopup", 600);
  app.run_until_active("EndPopupBtns/Retry_Btn", 120);
  app.run_until_active("Fireworks", 600);
  Json sounds = app.ok({{"cmd", "sounds"}});
  EXPECT_NE(sounds.dump().find("Nar_Yeah"), std::string::npos);
  app.tap("Back_Btn");
  app.run_until_scene("vemo_b_kor_Main");
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
