/*
 * Checks one overlap in the virus game: a spot is shown, hit, and shown again before its death has
 * finished, and must still take a tap afterwards.
 */
#include "playthrough.hpp"

namespace {

using test_support::Playthrough;

class VirusSpot : public Playthrough {
 protected:
  void open_game_page() {
    ASSERT_NO_FATAL_FAILURE(game_page_from_package("03"));
    step(5);
  }
  bool call_spot(int n, const std::string& method) {
    auto reply = command({{"cmd", "call"}, {"path", "Spot_" + std::to_string(n)}, {"component", "vemo_b_kor_game_03_enemy"},
                          {"method", method}, {"all", true}});
    return reply.value("ok", false);
  }
  int life() { return get("Contents/Page_1", "vemo_b_kor_game_03_p02", "m_iLife").get<int>(); }
};

// A virus that comes back on its spot while its death still plays stays tappable after it.
TEST_F(VirusSpot, AVirusShownAgainDuringItsDeathCanBeTapped) {
  open_game_page();
  int free_spot = 0;
  // Picks the first spot that is not showing; 0 means none was found.
  for (int n = 1; n <= 10 && !free_spot; ++n)
    if (!get("Spot_" + std::to_string(n), "vemo_b_kor_game_03_enemy", "IsShow").get<bool>()) free_spot = n;
  ASSERT_NE(free_spot, 0);
  ASSERT_TRUE(call_spot(free_spot, "Show"));
  ASSERT_TRUE(call_spot(free_spot, "OnEvent"));
  // A third of a second, short enough for the death to be still playing.
  step(20);
  ASSERT_TRUE(call_spot(free_spot, "Show"));
  seconds(1.5);
  const int before = life();
  tap("Spot_" + std::to_string(free_spot) + "/Virus/Touch");
  step(2);
  // One life less proves that the tap reached the virus.
  EXPECT_EQ(life(), before - 1);
}

}  // namespace
