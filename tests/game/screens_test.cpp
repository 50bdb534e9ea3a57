#include <cstdlib>

#include "engine/render/pixel_image.hpp"
#include "engine/render/render_system.hpp"
#include "playthrough.hpp"

namespace {

using test_support::Playthrough;
using Rgba = std::array<std::uint8_t, 4>;

// Screenshots of every page at 1920x1080 go to <build>/screenshots; the checks look at what a
// child sees where the task is: the next button, the choices and the drop place are drawn.
class GameScreens : public Playthrough {
 protected:
  // Hides the base method: after writing the PNG it also captures the frame into frame_, where the
  // tests sample it.
  void shoot(const std::string& name) {
    Playthrough::shoot(name);
    frame_ = engine::render::capture_frame();
  }
  // A rect is x, y, width, height, so {100, 200, 300, 80} samples (250, 240). A missing object
  // records a failure and yields all zeros, and the test goes on.
  Rgba centre_of(const std::string& path) {
    const engine::Json r = rect(path);
    EXPECT_TRUE(r.is_array()) << path;
    if (!r.is_array()) return {};
    return frame_.at(static_cast<int>(r[0].get<float>() + r[2].get<float>() / 2),
                     static_cast<int>(r[1].get<float>() + r[3].get<float>() / 2));
  }
  // Compares red, green and blue and ignores alpha. Each channel may be off by 12: a wanted 0xBD
  // (189) accepts 177 to 201.
  static bool near(Rgba got, Rgba want) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(got[static_cast<std::size_t>(c)]) - int(want[static_cast<std::size_t>(c)])) > 12) return false;
    return true;
  }
  engine::render::PixelImage frame_;
};

constexpr Rgba kBackground01{0xBD, 0xE0, 0xFE, 255};
constexpr Rgba kNextGreen{0x06, 0xD6, 0xA0, 255};

TEST_F(GameScreens, FacePartGamePagesShowTheTaskLargeAndClear) {
  place_builtin("vemo_b_kor_game_01");
  ASSERT_TRUE(wait_until([&] { return active("*/Next_Glow"); }));
  shoot("game_01_title");
  EXPECT_TRUE(near(frame_.at(40, 540), kBackground01)) << "the title background fills the screen";
  const engine::Json button = rect("*/Next_Btn");
  ASSERT_TRUE(button.is_array());
  EXPECT_GE(button[2].get<float>(), 200.0f) << "a big button";
  // The button's ring: left of its middle symbol.
  EXPECT_TRUE(near(frame_.at(static_cast<int>(button[0].get<float>() + 40), static_cast<int>(button[1].get<float>() + button[3].get<float>() / 2)), kNextGreen));
  tap("*/Next_Btn");
  // An active page can still be locked, so the wait also needs m_IsLock to fall, within 600
  // frames.
  ASSERT_TRUE(wait_until([&] { return active("Page_1") && !get("*/Page_1", "vemo_b_kor_game_01_p02", "m_IsLock").get<bool>(); }, 600));
  step(30);
  shoot("game_01_stage");
  for (const char* choice : {"Box/Choice_0", "Box/Choice_1"}) {
    const engine::Json r = rect(choice);
    ASSERT_TRUE(r.is_array());
    EXPECT_GE(r[2].get<float>(), 300.0f) << choice << " is large enough for a small finger";
  }
  // This is the page's own green, so finding it at the frame's centre would mean that nothing
  // covers the background there.
  EXPECT_FALSE(near(centre_of("*/Frame_*"), Rgba{0xCD, 0xEA, 0xC0, 255})) << "the animal is drawn";
}

TEST_F(GameScreens, FeedingGamePagesShowTheAnimalTheDishAndTheFoods) {
  ASSERT_NO_FATAL_FAILURE(title_from_package("05"));
  shoot("game_05_title");
  tap("*/Next_Btn");
  ASSERT_TRUE(wait_until([&] { return active("Page_1") && !get("*/Page_1", "vemo_b_kor_game_05_p02", "m_IsLock").get<bool>(); }, 600));
  step(30);
  shoot("game_05_stage");
  const Rgba background{0xFF, 0xF1, 0xD6, 255};
  EXPECT_FALSE(near(centre_of("Page_1/Food_0"), background)) << "food 0 is drawn";
  EXPECT_FALSE(near(centre_of("Page_1/Food_1"), background)) << "food 1 is drawn";
  // An offset from the screen's centre: the sample is at (440, 510).
  EXPECT_FALSE(near(frame_.at(1920 / 2 - 520, 1080 / 2 - 30), background)) << "the animal has risen beside the dish";
}

// On a 4:3 tablet the bands above and below the 16:9 view continue the shown page: its sky
// above, its ground below (the title's grass, the game page's meadow); on a long phone the
// bands beside the view do the same, the ground reaching the screen's edges.
TEST_F(GameScreens, BandsContinueTheShownPagesSkyAndGround) {
  const Rgba grass{0xB9, 0xFB, 0xC0, 255};
  const Rgba meadow{0xCD, 0xEA, 0xC0, 255}, meadow_ground{0x95, 0xD5, 0xB2, 255};
  engine::render::set_screen_size(1024, 768);
  place_builtin("vemo_b_kor_game_01");
  ASSERT_TRUE(wait_until([&] { return active("*/Next_Glow"); }));
  shoot("game_01_1024x768_title");
  EXPECT_TRUE(near(frame_.at(512, 20), kBackground01)) << "top band on the title";
  EXPECT_TRUE(near(frame_.at(512, 760), grass)) << "bottom band on the title";
  tap("*/Next_Btn");
  ASSERT_TRUE(wait_until([&] { return active("Page_1"); }, 600));
  step(2);
  shoot("game_01_1024x768_stage");
  EXPECT_TRUE(near(frame_.at(512, 20), meadow)) << "top band on the game page";
  EXPECT_TRUE(near(frame_.at(512, 760), meadow_ground)) << "bottom band on the game page";
  engine::render::set_screen_size(2340, 1080);
  step(2);
  shoot("game_01_2340x1080_stage");
  for (int x : {5, 2334}) {
    EXPECT_TRUE(near(frame_.at(x, 20), meadow)) << "the page's sky beside the view at x " << x;
    EXPECT_TRUE(near(frame_.at(x, 1070), meadow_ground)) << "its ground beside the view at x " << x;
  }
}

}  // namespace
