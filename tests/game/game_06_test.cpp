#include "playthrough.hpp"

namespace {

using test_support::Playthrough;
using Json = engine::Json;

constexpr const char* kPage = "vemo_b_kor_game_06_p02";

class LensGame : public Playthrough {
 protected:
  Json page(const std::string& field) { return get("*/Page_1", kPage, field); }
  std::string star(int position) { return "Select/Star_" + std::to_string(position); }
};

// Four of the six animals always hold both parities, so both cards are right at least once:
// each time only the star over the right card bursts, and it hides itself after its pass while
// the stage is still ending. None is left under the end popup.
TEST_F(LensGame, TheStarOverTheRightCardBurstsAndHidesItself) {
  ASSERT_NO_FATAL_FAILURE(game_page_from_package("06"));
  std::set<int> positions;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(wait_until([&] { return page("m_iStage") == k && active("Page_1/Select"); }, 900));
    const int right = page("m_iCorrectIndex").get<int>();
    positions.insert(right);
    EXPECT_FALSE(active(star(0)) || active(star(1))) << "no star before the right card";
    tap("Select/Item_" + std::to_string(right));
    step(1);
    EXPECT_TRUE(active(star(right)));
    EXPECT_FALSE(active(star(1 - right)));
    ASSERT_TRUE(wait_until([&] { return !active(star(right)); }, 120)) << "the star hides after its pass";
    EXPECT_EQ(page("m_iStage"), k) << "before the stage has ended";
  }
  EXPECT_EQ(positions.size(), 2u);
  ASSERT_TRUE(wait_until([&] { return active("Page_1/EndPopup"); }, 900));
  EXPECT_FALSE(active("Select/Star_*"));
}

}  // namespace
