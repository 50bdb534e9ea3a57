#include <set>

#include "game_driver.hpp"

namespace {

constexpr const char* kPage = "vemo_b_kor_game_10_p02";

// The friend-behind-the-door game against the local service, with taps on the answer buttons,
// the hint button and the retry button.
class DoorFriend : public GameDriver {
 public:
  DoorFriend(App& app, const GameScreen& screen) : GameDriver(app, kPage, "game_10", screen) {}

  bool touchable(int button) { return get("Page_1/Answer_" + std::to_string(button), "Button", "interactable").get<bool>(); }
  bool door_closed() {
    return get("Page_1/Door", "ClipPlayer", "current_frame") == 0 && !get("Page_1/Door", "ClipPlayer", "playing").get<bool>();
  }
};

std::string art(const std::string& name) { return "Game/vemo_b_kor_game_10/" + name + ".png"; }

// Downloaded from the shelf, the title, then three friends: the knock, the question, the right
// button blinking with the friend's voice; a wrong pick fails and keeps the stage, the right one
// opens the door, the friend comes in, the star bursts and the friend greets. The popup follows
// the third greeting; retry knocks again; without an answer the question and the voice come
// back every half minute. At a wide and a 4:3 screen.
TEST_F(GameE2E, FriendBehindTheDoorFromTheShelfToTheEndPopupAndAgain) {
  // On the wide screen the end plays out (fireworks, "try again" at 2 s); on the 4:3 one the
  // retry button is pressed at once, and the pending "try again" is dropped.
  on_every_screen(10, [&](App& app, const GameScreen& screen) {
    const bool quick_retry = !screen.wide();
    DoorFriend game(app, screen);
    game.open_title("10");
    EXPECT_EQ(game.started("BGM_10"), 1u);
    game.to_game_page();

    std::set<int> friends;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const std::string knock = "Fx_Knock" + std::to_string(k + 1);
      ASSERT_TRUE(game.until_started(knock, 1));
      EXPECT_EQ(game.page("m_iStage"), k);
      const int a = game.page("m_OrderStack")[static_cast<std::size_t>(k)].get<int>();
      const int c = game.page("m_iCorrectIndex").get<int>();
      friends.insert(a);
      EXPECT_TRUE(game.door_closed());
      EXPECT_EQ(game.sprite("Page_1/Window"), art("window_" + std::to_string(a)));
      EXPECT_EQ(game.sprite("Page_1/Answer_" + std::to_string(c)), art("button_" + std::to_string(a)));
      EXPECT_NE(game.sprite("Page_1/Answer_" + std::to_string(1 - c)), art("button_" + std::to_string(a)))
          << "the other button shows another animal";
      EXPECT_TRUE(game.touchable(0) && game.touchable(1));
      EXPECT_EQ(game.started("Nar_10_01"), static_cast<std::size_t>(k)) << "the question waits half a second";
      app.step(31);
      EXPECT_EQ(game.started("Nar_10_01"), static_cast<std::size_t>(k + 1));
      const std::string voice = "Fx_AnimalRoar" + std::to_string(a);
      EXPECT_EQ(game.started(voice), 0u);
      app.run_until_active("Page_1/Highlight_" + std::to_string(c), 600);
      EXPECT_EQ(game.started(voice), 1u) << "the friend's voice with the highlight";
      EXPECT_FALSE(app.active("Page_1/Highlight_" + std::to_string(1 - c)));
      game.shoot("stage_" + std::to_string(k));

      if (k == 0) {
        EXPECT_TRUE(app.active("Page_1/Guide_Hand"));
        app.tap("Page_1/Answer_" + std::to_string(1 - c));
        app.step(2);
        EXPECT_EQ(game.started("FailSnd"), 1u);
        EXPECT_TRUE(game.door_closed()) << "a wrong pick keeps the door shut";
        EXPECT_TRUE(game.touchable(0) && game.touchable(1));
        EXPECT_TRUE(app.active("Page_1/Highlight_" + std::to_string(c))) << "and the highlight blinking";
        EXPECT_FALSE(app.active("Page_1/Guide_Hand"));
        EXPECT_EQ(game.page("m_iStage"), 0);
        const auto hints = game.started("Nar_Title_10_01");
        app.tap("Page_1/Hint_Btn");
        ASSERT_TRUE(game.until_started("Nar_Title_10_01", hints + 1, 10));
        ASSERT_TRUE(game.until_started(voice, 2, 900)) << "the hint ends with the friend's voice";
      }

      const auto collects = game.started("CollectSnd");
      app.tap("Page_1/Answer_" + std::to_string(c));
      app.step(1);
      EXPECT_EQ(game.started("CollectSnd"), collects + 1);
      EXPECT_EQ(game.started("Fx_DoorOpen"), static_cast<std::size_t>(k + 1));
      EXPECT_FALSE(game.touchable(0) || game.touchable(1)) << "both buttons wait for the next stage";
      EXPECT_EQ(game.sprite("Page_1/Window"), art("window_plain"));
      EXPECT_EQ(game.get("Page_1/Door", "ClipPlayer", "playing"), true) << "the door opens";
      app.run_until_active("Page_1/Star", 120);
      EXPECT_EQ(game.started("Nar_10_02"), static_cast<std::size_t>(k + 1)) << "the greeting";
      app.step(10);
      game.shoot("friend_" + std::to_string(k));
      EXPECT_FALSE(game.touchable(0) || game.touchable(1));
    }
    EXPECT_EQ(friends.size(), 3u) << "three different friends";
    app.run_until_active("Page_1/EndPopup", 600);
    EXPECT_FALSE(app.active("EndPopupBtns/Retry_Btn"));
    EXPECT_EQ(game.started("Nar_Yeah"), 1u);
    EXPECT_EQ(game.started("Nar_Good"), 0u) << "the praise follows the cheer";
    app.step(19);
    EXPECT_TRUE(app.active("EndPopupBtns/Retry_Btn")) << "0.3 s after the popup";
    EXPECT_EQ(game.started("Mission_Complete"), 1u);
    if (!quick_retry) game.expect_end_plays_out();

    game.retry();
    EXPECT_EQ(game.page("m_iStage"), 0);
    EXPECT_TRUE(game.door_closed());
    EXPECT_EQ(game.started("Fx_Knock1"), 2u) << "a new game knocks again";
    const auto questions = game.started("Nar_10_01") + 1;
    const int a = game.page("m_OrderStack")[0].get<int>();
    const std::string voice = "Fx_AnimalRoar" + std::to_string(a);
    app.step(30 * 60 - 20);
    EXPECT_EQ(game.started("Nar_10_01"), questions);
    const auto voices = game.started(voice);
    app.step(30);
    EXPECT_EQ(game.started("Nar_10_01"), questions + 1) << "half a minute without an answer asks again";
    ASSERT_TRUE(game.until_started(voice, voices + 1)) << "with the friend's voice";
    app.step(30 * 60);
    EXPECT_EQ(game.started("Nar_10_01"), questions + 2) << "and every half minute";
    EXPECT_EQ(game.started("Nar_Retry"), quick_retry ? 0u : 1u) << "no \"try again\" in the new game";
    EXPECT_EQ(app.quit(), 0);
  });
}

}  // namespace
