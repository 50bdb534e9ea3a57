/*
 * Walks one game page through its stages, 0 for hair, 1 for body and 2 for face, and compares the
 * page's indexes with the pictures shown. The steps build on each other: the face left by the
 * cycling loop is the one expected after the visit to the other stages, and one more tap decides
 * which name clip and animation the complete button must start. Adding or removing a select tap
 * therefore shifts the later expectations.
 */
#include "game_driver.hpp"

namespace {

constexpr const char* kArt = "Game/vemo_b_kor_game_07/";

// Adds short readers for the page's state to the driver, and inherits its constructors because it
// holds no data of its own.
class Character : public GameDriver {
 public:
  using GameDriver::GameDriver;
  int stage() { return page("m_iStage").get<int>(); }
  // The index is the stage number, and the value is the picture chosen there, or -1 while nothing
  // is chosen.
  int chosen(int stage) { return page("m_SelectIndex")[static_cast<std::size_t>(stage)].get<int>(); }
  std::string sprite(const std::string& path) { return get(path, "Image", "sprite").get<std::string>(); }
};

// Downloaded from the shelf: play starts at the face stage with hair and body preset; the
// complete button refuses without a face; half a minute without a touch replays the stage
// narration once; the select button cycles the faces; the back control visits the body and
// hair stages, whose choices cycle from the preset; a chosen face is animated and named and
// the popup follows 2 s later; retry starts again at the face stage; after the popup the back
// control leaves for the title page. At a wide and a 4:3 screen.
TEST_F(GameE2E, HairBodyFaceFromTheShelfToTheEndPopupAndAgain) {
  on_every_screen(7, [&](App& app, const GameScreen& screen) {
    Character game(app, "vemo_b_kor_game_07_p02", "game_07", screen);
    game.open_title("07");
    game.to_game_page();
    ASSERT_TRUE(game.until([&] { return game.playing("Nar_07_03"); }, 60)) << "the face stage first";
    EXPECT_EQ(game.stage(), 2);
    EXPECT_EQ(game.page("m_SelectIndex"), Json::array({2, 2, -1}));
    // One operand has to be a std::string, since two character pointers cannot be added.
    EXPECT_EQ(game.sprite("Character/Hair"), std::string(kArt) + "hair_2.png");
    EXPECT_EQ(game.sprite("Character/Body"), std::string(kArt) + "body_2.png");
    EXPECT_TRUE(app.active("Character/Blank_Face"));
    EXPECT_TRUE(app.active("Page_1/Guide_Hand_2"));
    EXPECT_TRUE(app.active("Page_1/Guide_2"));
    EXPECT_TRUE(app.active("Page_1/Complete_Btn"));
    EXPECT_FALSE(app.active("Page_1/Next_Btn"));
    for (const char* b : {"Page_1/Select_Btn", "Page_1/Complete_Btn", "Page_1/Prev_Btn"}) {
      EXPECT_TRUE(game.inside(b)) << b;
    }
    game.shoot("face_stage");

    const auto fails = game.started("FailSnd");
    app.tap("Page_1/Complete_Btn");
    EXPECT_EQ(game.started("FailSnd"), fails + 1) << "no face yet";
    EXPECT_EQ(game.stage(), 2);
    app.step(5);
    EXPECT_FALSE(app.active("Page_1/EndPopup"));

    const auto tasks = game.started("Nar_07_03");
    // 1810 frames, just past the 1800 of half a minute.
    app.step(30 * 60 + 10);
    EXPECT_EQ(game.started("Nar_07_03"), tasks + 1) << "half a minute without a touch: the stage narration";
    EXPECT_TRUE(app.active("Page_1/Guide_Hand_2"));
    // 2400 frames are longer than a second half minute, so a narration that repeated without a
    // touch would be counted here.
    app.step(40 * 60);
    EXPECT_EQ(game.started("Nar_07_03"), tasks + 1) << "once until the next touch";

    // Five taps over four faces also cover the wrap: from -1 the choices run 0, 1, 2, 3 and 0
    // again. The loop ends on face 0, which the later steps rely on.
    for (int n = 1; n <= 5; ++n) {
      const auto pops = game.started("Fx_Pop");
      app.tap("Page_1/Select_Btn");
      EXPECT_EQ(game.started("Fx_Pop"), pops + 1);
      const int face = (n - 1) % 4;
      EXPECT_EQ(game.chosen(2), face);
      // Checks all four faces, so that the previous one left visible under the new one would fail.
      for (int other = 0; other < 4; ++other) {
        EXPECT_EQ(app.active("Character/Face_" + std::to_string(other)), other == face) << other;
      }
      EXPECT_FALSE(app.active("Character/Blank_Face"));
      EXPECT_TRUE(app.active("Page_1/Complete_Sound"));
      EXPECT_FALSE(app.active("Page_1/Guide_Hand_2"));
    }
    game.shoot("face_chosen");

    app.tap("Page_1/Prev_Btn");
    EXPECT_EQ(game.stage(), 1);
    EXPECT_TRUE(game.playing("Nar_07_02"));
    EXPECT_TRUE(app.active("Page_1/Next_Btn"));
    EXPECT_FALSE(app.active("Page_1/Complete_Btn"));
    EXPECT_TRUE(app.active("Page_1/Guide_1"));
    app.tap("Page_1/Select_Btn");
    EXPECT_EQ(game.sprite("Character/Body"), std::string(kArt) + "body_3.png") << "the body after the preset";
    app.tap("Page_1/Prev_Btn");
    EXPECT_EQ(game.stage(), 0);
    EXPECT_TRUE(game.playing("Nar_07_01"));
    app.tap("Page_1/Select_Btn");
    // Two taps from the preset 2 go to 3 and then wrap to 0, which shows that there are four hair
    // pictures.
    app.tap("Page_1/Select_Btn");
    EXPECT_EQ(game.sprite("Character/Hair"), std::string(kArt) + "hair_0.png") << "the hair cycles";
    game.shoot("hair_stage");
    app.tap("Page_1/Next_Btn");
    EXPECT_EQ(game.stage(), 1);
    app.tap("Page_1/Next_Btn");
    EXPECT_EQ(game.stage(), 2);
    EXPECT_EQ(game.chosen(2), 0) << "the chosen face stays";
    // Moves the choice from face 0 to face 1, which is why the clip Nar_07_04_1 and the node
    // Face_1 are expected after completion.
    app.tap("Page_1/Select_Btn");
    EXPECT_EQ(game.chosen(2), 1);

    app.tap("Page_1/Complete_Btn");
    EXPECT_TRUE(game.playing("Nar_07_04_1")) << "the chosen face is named";
    EXPECT_TRUE(game.get("Character/Face_1", "ClipPlayer", "playing").get<bool>()) << "and animated";
    EXPECT_FALSE(app.active("Page_1/Complete_Btn"));
    EXPECT_FALSE(game.get("Page_1/Select_Btn", "Button", "interactable").get<bool>());
    // 110 frames end before the 2 s, which are 120 frames, and the 15 further down reach 125, so
    // the popup must open between the two checks.
    app.step(110);
    EXPECT_FALSE(app.active("Page_1/EndPopup"));
    game.shoot("named");
    app.step(15);
    EXPECT_TRUE(app.active("Page_1/EndPopup")) << "2 s after the name";
    game.expect_end_popup();

    game.retry();
    EXPECT_EQ(game.stage(), 2) << "again at the face stage";
    EXPECT_EQ(game.page("m_SelectIndex"), Json::array({2, 2, -1}));
    EXPECT_TRUE(app.active("Character/Blank_Face"));
    // The retry puts the index back to 2 but does not redraw: the hair picture is still number 0
    // from the last game, so index and picture differ here.
    EXPECT_EQ(game.sprite("Character/Hair"), std::string(kArt) + "hair_0.png") << "the pictures stay";
    // The retry cleared the face, and the complete button refuses without one, so a face is chosen
    // first.
    app.tap("Page_1/Select_Btn");
    app.tap("Page_1/Complete_Btn");
    app.run_until_active("Page_1/EndPopup", 200);
    // The same control went back one stage during play; once the popup is open it leaves the page
    // instead.
    app.tap("Page_1/Prev_Btn");
    app.step(30);
    EXPECT_TRUE(app.active("Page_0")) << "after the popup the back control leaves the game page";
    EXPECT_FALSE(app.active("Page_1"));
    // Read on the title page, so the check at the end counts just the narration started by showing
    // the game page again.
    const auto tasks_before = game.started("Nar_07_03");
    app.tap("Page_0/Next_Btn");
    app.run_until_active("Page_1", 120);
    EXPECT_EQ(game.stage(), 2) << "shown again, the game page starts over at the face stage";
    EXPECT_TRUE(app.active("Character/Blank_Face"));
    EXPECT_FALSE(app.active("Page_1/EndPopup"));
    EXPECT_EQ(game.started("Nar_07_03"), tasks_before + 1);
    EXPECT_EQ(app.quit(), 0);
  });
}

}  // namespace
