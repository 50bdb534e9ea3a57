// The template game (games/game_template) from its package: the other picture says no, the
// right one ends the game with the end popup.
#include "playthrough.hpp"

namespace {

using test_support::Playthrough;

class TemplateGame : public Playthrough {};

TEST_F(TemplateGame, TheRightPictureEndsTheGameAndTheOtherOneSaysNo) {
  ASSERT_NO_FATAL_FAILURE(game_page_from_package("NN"));
  ASSERT_TRUE(wait_until([&] { return started("Nar_NN_01") == 1; }, 120)) << "the task";
  const auto fails = started("FailSnd");
  tap("Page_1/Picture_1");
  step(10);
  EXPECT_EQ(started("FailSnd"), fails + 1);
  EXPECT_FALSE(active("*/EndPopup"));

  tap("Page_1/Picture_0");
  ASSERT_TRUE(wait_until([&] { return started("Nar_Success") == 1; }, 30)) << "the praise";
  ASSERT_TRUE(wait_until([&] { return active("*/EndPopup"); }, 60 * 10)) << "the end popup";
  tap("Page_1/Picture_1");  // the game is over: no more answers
  EXPECT_EQ(started("FailSnd"), fails + 1);
}

}  // namespace
