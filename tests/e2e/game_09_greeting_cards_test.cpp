#include "game_driver.hpp"

namespace {

constexpr const char* kPage = "vemo_b_kor_game_09_p02";

// The greeting card game against the local service, driven like a child would: taps on the
// cards, the retry button, and a long wait without touching.
class GreetingCards : public GameDriver {
 public:
  GreetingCards(App& app, const GameScreen& screen) : GameDriver(app, kPage, "game_09", screen) {}

  std::string sequence() { return get("Page_1/Character", "ClipPlayer", "current_sequence").get<std::string>(); }
  // Steps until the character shows `name`; false after `frames`.
  bool until_sequence(const std::string& name, int frames = 600) {
    return until([&] { return sequence() == name; }, frames);
  }
};

struct Touch {
  int card;
  const char* lead_in;
  const char* greeting;
  const char* word;
  bool during_the_last_greeting;  // touched before the previous greeting is over
};

// Downloaded from the shelf, the title, then every card in turn: the card goes, its word shows
// and is said, the bear acts it out and comes back to rest (a card touched during a greeting
// starts at once); the popup waits for the fourth greeting's end. Retry brings the cards back; half a minute without a touch repeats the task
// once. At a wide and a 4:3 screen.
TEST_F(GameE2E, GreetingCardsFromTheShelfToTheEndPopupAndAgain) {
  const std::vector<Touch> touches = {
      {2, "idle_3", "sorry", "Nar_09_04", false},
      {0, "idle_5", "hi", "Nar_09_02", false},
      {3, "idle_9", "love", "Nar_09_05", true},
      {1, "idle_7", "thanku", "Nar_09_03", false},
  };
  // On the wide screen the end plays out (fireworks, "try again" at 2 s); on the 4:3 one the
  // retry button is pressed at once, and the pending "try again" is dropped.
  on_every_screen(9, [&](App& app, const GameScreen& screen) {
    const bool quick_retry = !screen.wide();
    GreetingCards game(app, screen);
    game.open_title("09");
    game.to_game_page();
    app.step(10);
    EXPECT_EQ(game.started("Nar_09_01"), 1u) << "the task";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(app.active("Page_1/Glow_" + std::to_string(i))) << "card " << i << " blinks";
    EXPECT_EQ(game.sequence(), "default");
    game.shoot("cards");

    for (std::size_t k = 0; k < touches.size(); ++k) {
      const Touch& t = touches[k];
      SCOPED_TRACE(t.card);
      const std::string card = "Page_1/Card_" + std::to_string(t.card);
      app.tap(card);
      app.step(1);
      EXPECT_FALSE(app.active(card));
      EXPECT_FALSE(app.active("Page_1/Glow_" + std::to_string(t.card)));
      EXPECT_TRUE(app.active("Page_1/Word"));
      EXPECT_EQ(game.sprite("Page_1/Word"), "Game/vemo_b_kor_game_09/word_" + std::to_string(t.card) + ".png");
      EXPECT_EQ(game.page("m_iStage"), static_cast<int>(k + 1));
      EXPECT_EQ(game.started("Fx_Pop"), k + 1);
      EXPECT_EQ(game.started("CollectSnd"), k + 1);
      EXPECT_EQ(game.started(t.word), 1u);
      EXPECT_EQ(game.sequence(), t.lead_in);
      ASSERT_TRUE(game.until_sequence(t.greeting));
      game.shoot(std::string("card_") + std::to_string(t.card));
      if (k + 1 == touches.size()) {
        EXPECT_FALSE(app.active("Page_1/EndPopup")) << "not at the fourth touch";
      }
      if (k + 1 < touches.size() && touches[k + 1].during_the_last_greeting) continue;
      ASSERT_TRUE(game.until_sequence("default"));
      EXPECT_FALSE(app.active("Page_1/Word"));
    }
    app.step(1);
    EXPECT_TRUE(app.active("Page_1/EndPopup")) << "after the fourth greeting";
    EXPECT_EQ(game.started("Nar_Yeah"), 1u);
    EXPECT_EQ(game.started("Nar_Good"), 0u) << "the praise follows the cheer";
    app.run_until_active("EndPopupBtns/Retry_Btn", 30);
    if (!quick_retry) game.expect_end_plays_out();

    game.retry();
    EXPECT_EQ(game.page("m_iStage"), 0);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(app.active("Page_1/Card_" + std::to_string(i))) << "card " << i << " is back";
      EXPECT_TRUE(app.active("Page_1/Glow_" + std::to_string(i))) << "and blinks";
    }
    EXPECT_EQ(game.started("Nar_09_01"), 2u) << "the task again";
    app.step(30 * 60 - 10);
    EXPECT_EQ(game.started("Nar_09_01"), 2u);
    app.step(20);
    EXPECT_EQ(game.started("Nar_09_01"), 3u) << "half a minute without a touch: the task once more";
    app.step(40 * 60);
    EXPECT_EQ(game.started("Nar_09_01"), 3u) << "only once";
    EXPECT_EQ(game.started("Nar_Retry"), quick_retry ? 0u : 1u) << "no \"try again\" in the new game";
    EXPECT_EQ(app.quit(), 0);
  });
}

}  // namespace
