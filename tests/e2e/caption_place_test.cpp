#include "game_driver.hpp"

namespace {

bool overlap(const Json& a, const Json& b) {
  auto f = [](const Json& r, int i) { return r[static_cast<std::size_t>(i)].get<float>(); };
  return f(a, 0) < f(b, 0) + f(b, 2) && f(b, 0) < f(a, 0) + f(a, 2) && f(a, 1) < f(b, 1) + f(b, 3) &&
         f(b, 1) < f(a, 1) + f(a, 3);
}

// The band of the caption now: shown, its words inside it, and over none of the buttons and
// touch areas on screen.
void expect_caption_clear(App& app, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_TRUE(app.active("CaptionCanvas/Caption_Band"));
  app.step(2);
  const Json view = app.ok({{"cmd", "call"}, {"path", "CaptionCanvas"}, {"component", "CaptionView"}, {"method", "CaptionFits"}});
  EXPECT_TRUE(view["result"].get<bool>()) << "the words run over the band";
  const Json band = app.ok({{"cmd", "find"}, {"path", "CaptionCanvas/Caption_Band"}})["objects"][0]["rect"];
  for (const char* type : {"Button", "Collider2D", "HopOnTap"}) {
    const Json found = app.ok({{"cmd", "find"}, {"component", type}});
    for (const Json& o : found["objects"]) {
      if (!o["rect"].is_array()) continue;
      EXPECT_FALSE(overlap(band, o["rect"])) << "the caption " << band.dump() << " covers " << o["path"] << " "
                                            << o["rect"].dump();
    }
  }
}

// With captions on, the words never cover what the child must touch: the home's buttons and
// animals, the cards of volume 9, the task pill of volume 5, the pictures and then the brushes
// of volume 4; two-line words stay inside their band.
TEST_F(GameE2E, CaptionsKeepClearOfWhatTheChildTouchesAndFitTheirBand) {
  on_every_screen(3, [&](App& app, const GameScreen& screen) {
    GameDriver game(app, "", "captions", screen);
    app.run_until_scene("vemo_b_kor_Intro");
    app.ok({{"cmd", "call"}, {"path", "DataManager"}, {"component", "DataManager"}, {"method", "SaveIsCaption_PP"}, {"args", {true}}});
    app.to_home();
    app.run_until_active("CaptionCanvas/Caption_Band", 300);
    app.step(20);
    expect_caption_clear(app, "home");
    game.shoot("home");
    app.tap("Shelf_Btn");
    app.run_until_scene("vemo_b_kor_Main");
    app.step(20);
    for (const char* nn : {"09", "05", "04"}) {
      SCOPED_TRACE(nn);
      game.download_and_open(nn);
      game.to_game_page();
      app.run_until_active("CaptionCanvas/Caption_Band", 300);
      app.step(20);
      expect_caption_clear(app, std::string("volume ") + nn);
      game.shoot(std::string("volume_") + nn);
      if (std::string(nn) == "04") {
        app.tap("SelectPanel/Select_1");
        ASSERT_TRUE(game.until_started("Nar_04_02", 1, 400));
        app.step(20);
        expect_caption_clear(app, "volume 04, the brushes");
        game.shoot("volume_04_brushes");
        break;  // the last one
      }
      app.tap("Back_Btn");
      app.run_until_scene("vemo_b_kor_Main");
      app.step(20);
    }
    EXPECT_EQ(app.quit(), 0);
  });
}

}  // namespace
