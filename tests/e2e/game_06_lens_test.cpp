/*
 * Plays a whole game through GameDriver and checks it against the page's own state. The animal of
 * a stage is read from m_OrderStack at run time, and the expected clips, sprites and card paths
 * are built from that number, so the test assumes no fixed order. Clip starts are running totals,
 * so a count is read before an action and compared after it. Waits are limited in frames, 60 to
 * the second.
 */
#include <set>

#include "game_driver.hpp"

namespace {

// Animals count from 0 but their clips from 1: animal 3 gives Fx_06_04, and with the suffix _1 the
// name clip Fx_06_04_1.
std::string sound_of(int animal, const char* suffix = "") { return "Fx_06_0" + std::to_string(animal + 1) + suffix; }

// Downloaded from the shelf and played: each stage the lens rises over a hidden animal with
// "Appear", the question and the animal's sound; then two cards, the right one blinking, on the
// side its number's parity says. A wrong card fails and keeps the stage; the right one says the
// name, then the sound, with a star. Half a minute without a right card repeats the task. Four
// different animals, the end popup, and retry starts a new game. At a wide and a 4:3 screen.
TEST_F(GameE2E, LensGameFromTheShelfToTheEndPopupAndAgain) {
  // A failed ASSERT returns from this lambda only, which skips the remaining steps for the current
  // screen, the quit included.
  on_every_screen(6, [&](App& app, const GameScreen& screen) {
    GameDriver game(app, "vemo_b_kor_game_06_p02", "game_06", screen);
    game.open_title("06");
    EXPECT_EQ(game.started("Fx_Elephant"), 1u);
    game.to_game_page();

    std::set<int> animals;
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      // The stage number alone is not enough: the order must hold its six entries before the next
      // line indexes it with k. Four of the six are played.
      ASSERT_TRUE(game.until([&] { return game.page("m_iStage") == k && game.page("m_OrderStack").size() == 6u; }));
      const int a = game.page("m_OrderStack")[static_cast<std::size_t>(k)].get<int>();
      animals.insert(a);
      const auto appear = game.started("Fx_Appear");
      const auto questions = game.started("Nar_06_01");
      EXPECT_FALSE(app.active("Page_1/Select"));
      EXPECT_EQ(app.active("Lens/Banana"), a == 3) << "the banana only with the monkey";
      EXPECT_EQ(game.get("Lens/Animal", "Image", "sprite"), "Game/vemo_b_kor_game_06/hidden_" + std::to_string(a) + ".png");
      ASSERT_TRUE(game.until([&] { return game.started("Nar_06_01") == questions + 1; }, 120)) << "the question once the lens is up";
      EXPECT_GE(game.started("Fx_Appear"), appear) << "the lens rises with its sound";
      if (k == 0) {
        game.shoot("lens");
      }
      ASSERT_TRUE(game.until([&] { return game.playing(sound_of(a)); }, 600)) << "then the animal's sound";
      ASSERT_TRUE(game.until([&] { return app.active("Page_1/Select"); }, 600));
      EXPECT_TRUE(game.playing("Nar_06_02")) << "the choice";
      EXPECT_TRUE(app.active("Select/Lens_Select"));
      EXPECT_TRUE(app.active("Select/Hint_" + std::to_string(a))) << "the right card blinks";
      // Even animals are on card 0 and odd ones on card 1. Animal 3 gives right = 1, so Item_1 is
      // the right card and Item_0 must show an even animal.
      const int right = a % 2;
      EXPECT_EQ(game.page("m_iCorrectIndex"), right);
      const std::string right_card = "Select/Item_" + std::to_string(right);
      const std::string wrong_card = "Select/Item_" + std::to_string(1 - right);
      EXPECT_TRUE(app.active(right_card + "/Animal_" + std::to_string(a)));
      const int wrong = game.get(wrong_card, "vemo_b_kor_game_06_Item", "m_Index").get<int>();
      EXPECT_NE(wrong % 2, a % 2) << "the wrong animal has the other parity";
      EXPECT_TRUE(game.inside(right_card));
      EXPECT_TRUE(game.inside(wrong_card));
      if (k == 0) {
        game.shoot("choice");
        const auto tasks = game.started("Nar_06_02");
        // 1780 frames fall just short of the 1800 in half a minute; the 30 after them reach 1810
        // and bring the repeat.
        app.step(30 * 60 - 20);
        EXPECT_EQ(game.started("Nar_06_02"), tasks);
        app.step(30);
        EXPECT_EQ(game.started("Nar_06_02"), tasks + 1) << "half a minute without a right card: the task again";
        // Another 1800 frames bring no third narration, because the repeat itself has to finish
        // before counting resumes. The wait after this allows up to 400 frames for the remainder.
        app.step(30 * 60);
        EXPECT_EQ(game.started("Nar_06_02"), tasks + 1) << "the count starts when it has ended";
        ASSERT_TRUE(game.until([&] { return game.started("Nar_06_02") == tasks + 2; }, 400));
      }
      const auto fails = game.started("FailSnd");
      app.step(30);
      // Read before the tap, so that a wrong card which reset a running count would show as a
      // smaller value.
      const float idle = game.page("m_fTime").get<float>();
      app.tap(wrong_card);
      EXPECT_EQ(game.started("FailSnd"), fails + 1) << "a wrong card fails";
      EXPECT_GE(game.page("m_fTime").get<float>(), idle) << "and the idle count goes on";
      EXPECT_EQ(game.page("m_iStage"), k);
      EXPECT_TRUE(app.active("Select/Hint_" + std::to_string(a)));

      const auto collects = game.started("CollectSnd");
      app.tap(right_card);
      EXPECT_EQ(game.started("CollectSnd"), collects + 1);
      EXPECT_TRUE(game.playing(sound_of(a, "_1"))) << "the name";
      EXPECT_TRUE(app.active("Select/Star_" + std::to_string(right)));
      EXPECT_FALSE(app.active("Select/Hint_" + std::to_string(a)));
      EXPECT_FALSE(game.get(right_card, "Button", "interactable").get<bool>());
      if (k == 0) {
        game.shoot("right");
      }
      // This clip was already heard when the animal appeared, so only a rise in its count shows
      // that it plays again after the name.
      const auto sounds = game.started(sound_of(a));
      ASSERT_TRUE(game.until([&] { return game.started(sound_of(a)) == sounds + 1; }, 600)) << "then the sound";
      if (k < 3) {
        ASSERT_TRUE(game.until([&] { return game.page("m_iStage") == k + 1; }, 600));
      }
    }
    // The set drops duplicates: if one animal came twice, only three entries would be left.
    EXPECT_EQ(animals.size(), 4u) << "four different animals";
    ASSERT_TRUE(game.until([&] { return app.active("Page_1/EndPopup"); }, 600));
    EXPECT_FALSE(app.active("Select/Lens_Select"));
    game.expect_end_popup();

    // Read before the retry, so the new game's sound is counted even if it starts during the retry
    // itself.
    const auto appear = game.started("Fx_Appear");
    game.retry();
    EXPECT_FALSE(app.active("Page_1/Select"));
    EXPECT_EQ(game.page("m_iStage"), 0);
    app.step(30);
    EXPECT_EQ(game.started("Fx_Appear"), appear + 1) << "a new game: the lens rises again";
    EXPECT_EQ(app.quit(), 0);
  });
}

}  // namespace
