#include <cmath>

#include "game_driver.hpp"

namespace {

constexpr const char* kPage = "vemo_b_kor_game_11_p02";
const std::string kArt = "Game/vemo_b_kor_game_11/";

int partner(int s) { return s % 2 == 0 ? s + 1 : s - 1; }

// Two screen rects within a pixel of each other.
bool same_place(const Json& a, const Json& b) {
  if (!a.is_array() || !b.is_array()) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if (std::abs(a[i].get<float>() - b[i].get<float>()) > 1.0f) return false;
  return true;
}

// Frames from the right card to the next stage: the target's animation (16 frames at 12 per
// second; the gift's two, 12 at 10) and then 1 s for the sun and the ball, 3 s for the gift.
int stage_end_frames(int s) {
  if (s == 4) return 72 + 180;
  return s <= 1 ? 80 + 60 : 80;
}

// Downloaded from the shelf and played: four of the six shapes, each on its background with
// its target and two cards, the matching one blinking and the other never of its pair. A
// wrong card (tapped or dropped on the target) and the right card dropped beside the target
// fail and keep the stage; the right card dragged or tapped finishes the target with a
// sparkle and the stage ends when its animation has. Half a minute without it repeats the
// task. After the fourth the end popup, the cards stay locked, and retry starts a new game.
TEST_F(E2E, ShapeGameFromTheShelfToTheEndPopupAndAgain) {
  LocalService service(dir);
  for (const GameScreen& size : kGameScreens) {
    const int w = size.width, h = size.height;
    const std::string screen = size.name();
    SCOPED_TRACE(screen);
    std::filesystem::remove_all(data());
    App app(data(), {"--service-url", service.url(), "--seed", "3", "--screen", screen});
    GameDriver game(app, kPage, "game_11_" + screen);
    app.to_shelf();
    game.download_and_open("11");
    EXPECT_EQ(game.started("Nar_Title_11_01"), 1u);
    EXPECT_TRUE(game.playing("BGM_11"));
    EXPECT_TRUE(game.inside("*/Next_Btn", w, h));
    game.shoot("title");
    app.tap("*/Next_Btn");
    app.run_until_active("Page_1", 120);

    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      ASSERT_TRUE(game.until([&] { return game.page("m_iStage") == k && game.page("m_IsCheckInteractive").get<bool>(); }, 400));
      const int s = game.page("m_OrderStack")[static_cast<std::size_t>(k)].get<int>();
      const int right = game.page("m_iCorrectIndex").get<int>();
      const std::string right_card = "Page_1/Card_" + std::to_string(right);
      const std::string wrong_card = "Page_1/Card_" + std::to_string(1 - right);
      const std::string target = "Page_1/Item_" + std::to_string(s);
      EXPECT_EQ(game.sprite("Page_1/BG"), kArt + "bg_" + std::to_string(s) + ".png");
      EXPECT_TRUE(app.active(target));
      EXPECT_EQ(game.sprite(target), kArt + "target_" + std::to_string(s) + "_wait.png");
      EXPECT_TRUE(app.active(target + "/Focus"));
      EXPECT_TRUE(app.active("Page_1/Hint_" + std::to_string(right))) << "the matching card blinks";
      EXPECT_FALSE(app.active("Page_1/Hint_" + std::to_string(1 - right)));
      EXPECT_EQ(game.sprite(right_card), kArt + "shape_" + std::to_string(s) + ".png");
      const std::string wrong_shape = game.sprite(wrong_card);
      EXPECT_NE(wrong_shape, kArt + "shape_" + std::to_string(s) + ".png");
      EXPECT_NE(wrong_shape, kArt + "shape_" + std::to_string(partner(s)) + ".png") << "never the shape's pair";
      EXPECT_TRUE(game.inside(right_card, w, h));
      EXPECT_TRUE(game.inside(wrong_card, w, h));
      EXPECT_TRUE(game.inside(target, w, h));
      game.shoot("stage_" + std::to_string(k));
      if (k == 0) {
        ASSERT_TRUE(game.until([&] { return game.started("Nar_11_01") == 1u; }, 60)) << "the task";
        app.step(30 * 60 - 20);
        EXPECT_EQ(game.started("Nar_11_01"), 1u);
        app.step(30);
        EXPECT_EQ(game.started("Nar_11_01"), 2u) << "half a minute without the right card: the task again";
      }

      // Wrong: the other card tapped (even stages) or dropped on the target (odd ones), and the
      // right card let go beside the target.
      const Json home = game.rect(wrong_card);
      const auto fails = game.started("FailSnd");
      if (k % 2 == 0) {
        app.tap(wrong_card);
      } else {
        app.ok({{"cmd", "drag"}, {"from", wrong_card}, {"to", target}, {"frames", 10}});
      }
      EXPECT_EQ(game.started("FailSnd"), fails + 1) << "a wrong card fails";
      app.step(22);  // its shake
      EXPECT_TRUE(same_place(game.rect(wrong_card), home)) << "and flies back";
      if (k == 1) {
        const Json right_home = game.rect(right_card);
        app.ok({{"cmd", "drag"}, {"from", right_card}, {"to", Json::array({w / 2, h / 8})}, {"frames", 10}});
        EXPECT_EQ(game.started("FailSnd"), fails + 2) << "the right card beside the target fails";
        app.step(22);
        EXPECT_TRUE(same_place(game.rect(right_card), right_home));
      }
      EXPECT_EQ(game.page("m_iStage"), k);
      EXPECT_FALSE(game.page("m_IsLock").get<bool>());

      // Right: dragged onto the target (even stages) or tapped (odd ones).
      const auto appear = game.started("Fx_ObjectAppear");
      if (k % 2 == 0) {
        app.ok({{"cmd", "drag"}, {"from", right_card}, {"to", target}, {"frames", 10}});
      } else {
        app.tap(right_card);
      }
      EXPECT_EQ(game.started("Fx_ObjectAppear"), appear + 1);
      EXPECT_TRUE(game.page("m_IsLock").get<bool>());
      EXPECT_FALSE(game.page("m_IsCheckInteractive").get<bool>());
      EXPECT_FALSE(app.active(right_card)) << "the card went into the target";
      EXPECT_FALSE(game.get(wrong_card, "Button", "interactable").get<bool>());
      EXPECT_FALSE(app.active("Page_1/Hint_" + std::to_string(right)));
      EXPECT_FALSE(app.active(target + "/Focus"));
      EXPECT_EQ(game.sprite(target), kArt + "target_" + std::to_string(s) + "_done.png");
      EXPECT_TRUE(app.active("Page_1/Sparkle"));
      EXPECT_TRUE(app.active(target + "/Anim_0"));
      EXPECT_EQ(app.active(target + "/Anim_1"), s == 4) << "the gift has two";
      app.step(4);
      game.shoot("right_" + std::to_string(k));
      // The stage ends when the target has finished, as long after as its kind says.
      int frames = 4;
      while (frames < 600 && game.page("m_iStage") == k) {
        app.step(1);
        ++frames;
      }
      EXPECT_NEAR(frames, stage_end_frames(s), 3) << "shape " << s;
      if (k < 3) {
        EXPECT_FALSE(app.active(target)) << "the finished target goes with its stage";
      }
    }
    ASSERT_TRUE(game.until([&] { return app.active("Page_1/EndPopup"); }, 60));
    EXPECT_EQ(game.started("Nar_Yeah"), 1u);
    EXPECT_EQ(game.started("Nar_Good"), 0u) << "the praise follows the cheer";
    EXPECT_TRUE(game.page("m_IsLock").get<bool>()) << "the cards stay locked under the popup";
    const auto fails = game.started("FailSnd");
    const std::string left = app.active("Page_1/Card_0") ? "Page_1/Card_0" : "Page_1/Card_1";
    const Json at = game.rect(left);
    app.ok({{"cmd", "drag"}, {"from", left}, {"to", Json::array({w / 2, h / 8})}, {"frames", 10}});
    EXPECT_EQ(game.started("FailSnd"), fails);
    EXPECT_TRUE(same_place(game.rect(left), at));
    app.run_until_active("EndPopupBtns/Retry_Btn", 30);
    EXPECT_TRUE(game.inside("*/Retry_Btn", w, h));
    app.run_until_active("Fireworks/FireWork_*", 300);
    app.step(20);
    game.shoot("end");

    const auto tasks = game.started("Nar_11_01");
    app.tap("*/Retry_Btn");
    app.step(2);
    EXPECT_FALSE(app.active("Page_1/EndPopup"));
    EXPECT_EQ(game.page("m_iStage"), 0);
    EXPECT_FALSE(game.page("m_IsLock").get<bool>());
    EXPECT_TRUE(game.page("m_IsCheckInteractive").get<bool>());
    EXPECT_EQ(game.started("Nar_11_01"), tasks + 1) << "a new game: the task again";
    const int first = game.page("m_OrderStack")[0].get<int>();
    EXPECT_TRUE(app.active("Page_1/Item_" + std::to_string(first)));
    EXPECT_EQ(game.sprite("Page_1/BG"), kArt + "bg_" + std::to_string(first) + ".png");

    // The wrong shape is never the shape itself or its pair.
    for (int s = 0; s < 6; ++s)
      for (int n = 0; n < 20; ++n) {
        const int other = app.ok({{"cmd", "call"}, {"path", "*/Page_1"}, {"component", kPage}, {"method", "ReturnRandomIndex"},
                                  {"args", {s}}})["result"]
                              .get<int>();
        EXPECT_TRUE(other >= 0 && other < 6 && other != s && other != partner(s)) << s << " -> " << other;
      }
    EXPECT_EQ(app.quit(), 0);
  }
}

}  // namespace
