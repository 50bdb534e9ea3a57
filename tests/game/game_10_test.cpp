#include <algorithm>
#include <map>

#include "playthrough.hpp"

namespace {

using test_support::Playthrough;
using Json = engine::Json;

constexpr const char* kPage = "vemo_b_kor_game_10_p02";

class DoorGame : public Playthrough {
 protected:
  void open_game_page() {
    ASSERT_NO_FATAL_FAILURE(title_from_package("10"));
    tap("*/Next_Btn");
    ASSERT_TRUE(wait_until([&] { return active("Page_1") && started("Fx_Knock1") == 1; }, 120));
  }
  Json page(const std::string& field) { return get("*/Page_1", kPage, field); }
  Json call(const std::string& method, const Json& args = Json::array()) {
    auto reply = command({{"cmd", "call"}, {"path", "*/Page_1"}, {"component", kPage}, {"method", method}, {"args", args}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
    return reply["result"];
  }
  std::string button_sprite(int i) { return get("Page_1/Answer_" + std::to_string(i), "Image", "sprite").get<std::string>(); }
};

// Many stages set up one after another: the two buttons never show the same animal, the stage
// animal is on either button about half of the time, and the other animal is never the stage's.
TEST_F(DoorGame, TheTwoButtonsNeverShowTheSameAnimalAndTheRightOneIsOnEitherSide) {
  open_game_page();
  std::map<int, int> sides;
  for (int n = 0; n < 300; ++n) {
    call("SetStage");
    const int a = page("m_OrderStack")[0].get<int>();
    const int c = page("m_iCorrectIndex").get<int>();
    ++sides[c];
    ASSERT_EQ(button_sprite(c), "Game/vemo_b_kor_game_10/button_" + std::to_string(a) + ".png");
    ASSERT_NE(button_sprite(1 - c), button_sprite(c));
  }
  EXPECT_EQ(sides.size(), 2u);
  EXPECT_GT(sides[0], 110) << "about half on each side";
  EXPECT_GT(sides[1], 110);
  for (int i = 0; i < 6; ++i)
    for (int n = 0; n < 40; ++n) {
      const int other = call("ReturnRandomIndex", {i}).get<int>();
      ASSERT_NE(other, i);
      ASSERT_GE(other, 0);
      ASSERT_LT(other, 6);
    }
}

// A right pick before the question has come: the door opens and nothing of that question
// follows (no question, no blinking on the buttons that wait, no voice); the greeting and the
// next stage come as usual.
TEST_F(DoorGame, ARightPickBeforeTheQuestionLeavesNoQuestionBehind) {
  open_game_page();
  const int a = page("m_OrderStack")[0].get<int>();
  const int c = page("m_iCorrectIndex").get<int>();
  tap("Page_1/Answer_" + std::to_string(c));
  step(1);
  EXPECT_EQ(started("CollectSnd"), 1u);
  ASSERT_TRUE(wait_until([&] { return started("Nar_10_02") == 1; }, 300)) << "the friend comes in and greets";
  EXPECT_EQ(started("Nar_10_01"), 0u);
  EXPECT_EQ(started("Fx_AnimalRoar" + std::to_string(a)), 0u);
  EXPECT_FALSE(active("Page_1/Highlight_*"));
  ASSERT_TRUE(wait_until([&] { return started("Fx_Knock2") == 1; }, 600));
  EXPECT_EQ(page("m_iStage").get<int>(), 1);
  ASSERT_TRUE(wait_until([&] { return started("Nar_10_01") == 1; }, 60)) << "the next stage asks";
}

// The hint (ear) tapped while the friend greets: the hint waits, the greeting is said and the
// next stage comes; from the right answer on the question is not asked again.
TEST_F(DoorGame, TheHintWhileTheFriendGreetsLeavesTheStageToEnd) {
  open_game_page();
  tap("Page_1/Answer_" + std::to_string(page("m_iCorrectIndex").get<int>()));
  step(1);
  EXPECT_FALSE(page("m_IsCheckInteractive").get<bool>()) << "no idle question once the door opens";
  ASSERT_TRUE(wait_until([&] { return started("Nar_10_02") == 1; }, 300)) << "the friend comes in and greets";
  const auto hints = started("Nar_Title_10_01");
  tap("Page_1/Hint_Btn");
  step(1);
  EXPECT_EQ(started("Nar_Title_10_01"), hints) << "the hint waits while the stage ends";
  EXPECT_TRUE(is_playing("Nar_10_02"));
  ASSERT_TRUE(wait_until([&] { return started("Fx_Knock2") == 1; }, 10 * 60)) << "the next stage";
  EXPECT_EQ(page("m_iStage").get<int>(), 1);
}

// The hint tapped again and again: one question at a time, each tap starting it afresh.
TEST_F(DoorGame, TheHintTappedAgainIsOneVoice) {
  open_game_page();
  test_support::VoiceLog voices(sounds());
  for (int i = 0; i < 4; ++i) {
    tap("Page_1/Hint_Btn");
    listen(voices, 20);
  }
  listen(voices, 7 * 60);
  EXPECT_EQ(std::count(voices.started.begin(), voices.started.end(), "Nar_Title_10_01"), 4);
  EXPECT_EQ(voices.most_at_once, 1u);
}

}  // namespace
