#include "playthrough.hpp"

namespace {

using test_support::Playthrough;

class FaceGame : public Playthrough {
 protected:
  // The game page with a face chosen and confirmed: its name is said, the popup is 2 s away.
  void confirm_a_face() {
    ASSERT_NO_FATAL_FAILURE(game_page_from_package("07"));
    step(2);
    tap("Page_1/Select_Btn");
    tap("Page_1/Complete_Btn");
    ASSERT_TRUE(is_playing("Nar_07_04_0"));
  }
};

// Back between the confirmed face and its popup: the game is over, so back leaves for the title
// and takes the popup to come with it.
TEST_F(FaceGame, BackBeforeThePopupLeavesWithIt) {
  ASSERT_NO_FATAL_FAILURE(confirm_a_face());
  seconds(1);
  tap("Page_1/Prev_Btn");
  step(1);
  EXPECT_TRUE(active("Contents/Page_0")) << "back at the title";
  EXPECT_FALSE(is_playing("Nar_07_04_0"));
  seconds(3);
  EXPECT_FALSE(active("Contents/Page_1"));
  EXPECT_EQ(started("Nar_Yeah"), 0u) << "no popup over the title";
  tap("Page_0/Next_Btn");
  ASSERT_TRUE(wait_until([&] { return active("Contents/Page_1"); }, 120));
  EXPECT_TRUE(get("Page_1/Select_Btn", "Button", "interactable").get<bool>()) << "a new game to play";
  EXPECT_FALSE(active("Page_1/EndPopup"));
}

// Back to the title as the fireworks begin: none of them, nor a line of the end, follows there.
TEST_F(FaceGame, BackAfterThePopupLeavesNothingSounding) {
  ASSERT_NO_FATAL_FAILURE(confirm_a_face());
  ASSERT_TRUE(wait_until([&] { return active("Page_1/Fireworks"); }, 5 * 60)) << "the popup clip is over";
  tap("Page_1/Prev_Btn");
  step(1);
  ASSERT_TRUE(active("Contents/Page_0"));
  // The end's lines may have begun before the fireworks (they follow the short "야호!").
  const auto fireworks = started("FireWork"), good = started("Nar_Good"), retry = started("Nar_Retry");
  seconds(6);
  EXPECT_EQ(started("FireWork"), fireworks);
  EXPECT_EQ(started("Nar_Good"), good);
  EXPECT_EQ(started("Nar_Retry"), retry);
  EXPECT_FALSE(is_playing("Nar_Good"));
}

}  // namespace
