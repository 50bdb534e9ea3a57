#include "playthrough.hpp"

namespace {

using test_support::Playthrough;

class DressUpChoice : public Playthrough {};

// The frames around the two figures fade by time: after the same seconds they show the same
// alpha at 30, 60 and 144 frames a second.
TEST_F(DressUpChoice, FrameBlinkFollowsTimeAtAnyFrameRate) {
  ASSERT_NO_FATAL_FAILURE(game_page_from_package("02"));
  struct Case {
    double seconds;
    float alpha;  // 1 at the start, down to 0 in 1/3 s, up again
  };
  // Whole frames at every rate.
  const Case cases[] = {{1.0 / 6, 0.5f}, {1.0 / 3, 0.0f}, {0.5, 0.5f}, {2.0 / 3, 1.0f}, {5.0 / 6, 0.5f}};
  for (const double fps : {30.0, 60.0, 144.0}) {
    for (const Case& c : cases) {
      command({{"cmd", "call"}, {"path", "*/Page_1"}, {"component", "vemo_b_kor_game_02_p02"}, {"method", "ResetPage"}});
      const int frames = static_cast<int>(c.seconds * fps + 0.5);
      for (int i = 0; i < frames; ++i) rt().step(static_cast<float>(1.0 / fps));
      const float alpha = get("*/Page_1/Frame_0", "Image", "color")[3].get<float>();
      EXPECT_NEAR(alpha, c.alpha, 0.01f) << fps << " frames a second, " << c.seconds << " s";
      EXPECT_FLOAT_EQ(get("*/Page_1/Frame_1", "Image", "color")[3].get<float>(), alpha);
    }
  }
}

// The figure choice's narration and the first mission's are heard to their end, and the
// mission's is said again after half a minute without a choice.
TEST_F(DressUpChoice, TheChoiceAndTheMissionAreSaidToTheirEnd) {
  ASSERT_NO_FATAL_FAILURE(game_page_from_package("02"));
  // Seconds a narration is heard from now on (up to 20).
  auto heard = [&](const std::string& clip) {
    int frames = 0;
    while (frames < 20 * 60 && is_playing(clip)) {
      step();
      ++frames;
    }
    return frames / 60.0;
  };
  auto length = [&](const std::string& key) {
    auto reply = command({{"cmd", "call"}, {"path", "*/Page_1"}, {"component", "vemo_b_kor_game_02_p02"},
                          {"method", "ReturnSndTime"}, {"args", {key}}});
    return reply["result"].get<double>();
  };
  const double choice = length("Nar_01"), mission = length("Nar_02");
  ASSERT_TRUE(wait_until([&] { return is_playing("Nar_02_01"); }, 10));
  EXPECT_NEAR(heard("Nar_02_01"), choice, 0.1) << "the choice";
  tap("Page_1/Person_1");
  ASSERT_TRUE(wait_until([&] { return active("Contents/Page_2") && is_playing("Nar_02_02"); }, 10));
  EXPECT_NEAR(heard("Nar_02_02"), mission, 0.1) << "the top's mission";
  seconds(30);
  EXPECT_EQ(started("Nar_02_02"), 2u) << "said again after half a minute";
}

}  // namespace
