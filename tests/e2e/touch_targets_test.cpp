#include "game_driver.hpp"

namespace {

// A point of an object's screen rect, by fractions of its width and height from the top left.
Json point_of(GameDriver& game, const std::string& path, float fx, float fy) {
  const Json r = game.rect(path);
  return Json::array({r[0].get<float>() + r[2].get<float>() * fx, r[1].get<float>() + r[3].get<float>() * fy});
}

void tap_at(App& app, const Json& p) { app.ok({{"cmd", "tap"}, {"x", p[0]}, {"y", p[1]}}); }

// A shelf card does what its shown button does wherever it is tapped: its picture downloads
// the volume, its label then opens it.
TEST_F(E2E, TheWholeShelfCardStartsItsVolume) {
  LocalService service(dir);
  App app(data(), {"--service-url", service.url(), "--screen", "1024x768"});
  GameDriver game(app, "", "shelf_card");
  app.to_shelf();
  const std::string card = "Page_0/Items/Book_05/Cover_Img";
  ASSERT_TRUE(app.active("Page_0/Items/Book_05/Download_Btn"));
  tap_at(app, point_of(game, card, 0.5f, 0.3f));  // the picture
  app.run_until_active("Page_0/Items/Book_05/Play_Btn", 2400);
  tap_at(app, point_of(game, card, 0.5f, 0.6f));  // the label
  app.run_until_scene("vemo_b_kor_Contaner");
  app.run_until_active("vemo_b_kor_game_05", 1200);
  EXPECT_EQ(app.quit(), 0);
}

// The animals drawn on the home answer a tap: a sound and a hop that comes back down; a tap
// during the hop adds nothing.
TEST_F(E2E, TheHomeAnimalsHopWithASoundWhenTapped) {
  App app(data(), {"--offline"});
  GameDriver game(app, "", "home_animals");
  app.to_home();
  for (const char* animal : {"Under_0", "Over_0"}) {
    SCOPED_TRACE(animal);
    const auto sounds = game.started("TouchSnd");
    const float rest = game.rect(animal)[1].get<float>();
    app.tap(animal);
    app.step(6);
    EXPECT_LT(game.rect(animal)[1].get<float>(), rest - 10) << "up it goes";
    app.tap(animal);
    EXPECT_EQ(game.started("TouchSnd"), sounds + 1);
    app.step(30);
    EXPECT_NEAR(game.rect(animal)[1].get<float>(), rest, 0.5f) << "and back down";
    EXPECT_EQ(app.ok({{"cmd", "scene"}})["name"], "vemo_b_kor_Home");
  }
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
