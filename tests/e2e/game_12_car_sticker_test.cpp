#include <cmath>

#include "game_driver.hpp"

namespace {

constexpr const char* kPage = "vemo_b_kor_game_12_p02";
const std::string kArt = "Game/vemo_b_kor_game_12/";

constexpr int kDragFrames = 40;

std::string sticker(int i) { return "Stickers/Sticker_" + std::to_string(i); }

// The centre of a screen rect.
Json centre(const Json& r) { return Json::array({r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2}); }

// Where a sticker dragged from its centre `from` to `to` comes to rest: the drag begins with the
// first move of at least `threshold` pixels, and the sticker keeps its distance to the finger
// from then on.
Json let_go_at(const Json& from, const Json& to, int threshold) {
  const float dx = to[0].get<float>() - from[0].get<float>(), dy = to[1].get<float>() - from[1].get<float>();
  const float length = std::sqrt(dx * dx + dy * dy);
  int i = 1;
  while (i < kDragFrames && length * static_cast<float>(i) / kDragFrames < static_cast<float>(threshold)) ++i;
  const float t = static_cast<float>(i) / kDragFrames;
  return Json::array({to[0].get<float>() - dx * t, to[1].get<float>() - dy * t});
}

bool near(const Json& a, const Json& b, float by = 2.0f) {
  return std::abs(a[0].get<float>() - b[0].get<float>()) <= by && std::abs(a[1].get<float>() - b[1].get<float>()) <= by;
}

// Downloaded from the shelf and played: four of the ten sticker designs in the box, the guide
// hand on the first one. A sticker let go beside the car fails and goes back to the box; on the
// car it stays where it was let go with its placed picture and a sparkle. Half a minute without
// a placement repeats the task and shows the guide on the lowest unplaced sticker. A placed
// sticker can be moved again: beside the car it fails and returns to its spot. The fourth
// starts the engine and the endless road at once and the end popup 5 s later; retry starts anew.
TEST_F(E2E, CarStickerGameFromTheShelfToTheEndPopupAndAgain) {
  LocalService service(dir);
  for (const GameScreen& size : kGameScreens) {
    const int w = size.width, h = size.height;
    const std::string screen = size.name();
    SCOPED_TRACE(screen);
    std::filesystem::remove_all(data());
    App app(data(), {"--service-url", service.url(), "--seed", "5", "--screen", screen});
    GameDriver game(app, kPage, "game_12_" + screen);
    app.to_shelf();
    game.download_and_open("12");
    EXPECT_EQ(game.started("Nar_Title_12_01"), 1u);
    EXPECT_TRUE(game.playing("BGM_12"));
    game.shoot("title");
    app.tap("*/Next_Btn");
    app.run_until_active("Page_1", 120);
    ASSERT_TRUE(game.until([&] { return game.page("m_IsCheckInteractive").get<bool>(); }, 120));

    EXPECT_EQ(game.started("Nar_12_01"), 1u) << "the task";
    EXPECT_TRUE(app.active("Page_1/Box"));
    const Json order = game.page("m_OrderStack");
    ASSERT_EQ(order.size(), 10u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(game.sprite(sticker(i)), kArt + "sticker_" + std::to_string(order[static_cast<std::size_t>(i)].get<int>()) + ".png");
      EXPECT_TRUE(game.inside(sticker(i), w, h));
      EXPECT_EQ(app.active("Page_1/Guide_" + std::to_string(i)), i == 0) << "the guide on the first sticker";
    }
    EXPECT_TRUE(game.page("m_IsGuideFlag").get<bool>());
    app.step(30);
    game.shoot("start");

    const int threshold = game.get("EventSystem", "EventSystem", "pixel_drag_threshold").get<int>();
    const Json car = game.rect("Page_1/Answer");
    auto on_car = [&](float fx, float fy) {
      return Json::array({car[0].get<float>() + car[2].get<float>() * fx, car[1].get<float>() + car[3].get<float>() * fy});
    };
    const Json spots[] = {on_car(0.15f, 0.55f), on_car(0.38f, 0.7f), on_car(0.61f, 0.55f), on_car(0.84f, 0.7f)};

    // Let go beside the car (on the box): "fail", back to its place in the box.
    const Json box_place = centre(game.rect(sticker(1)));
    auto fails = game.started("FailSnd");
    app.ok({{"cmd", "drag"}, {"from", sticker(1)}, {"to", "Page_1/Box"}, {"frames", kDragFrames}});
    EXPECT_EQ(game.started("FailSnd"), fails + 1);
    EXPECT_TRUE(near(centre(game.rect(sticker(1))), box_place));
    EXPECT_FALSE(game.page("m_IsFlag")[1].get<bool>());

    // On the car: it stays where it was let go, placed, with a sparkle there.
    auto drops = game.started("Fx_ImageDrop");
    const Json first_at = let_go_at(centre(game.rect(sticker(0))), spots[0], threshold);
    app.ok({{"cmd", "drag"}, {"from", sticker(0)}, {"to", spots[0]}, {"frames", kDragFrames}});
    EXPECT_EQ(game.started("Fx_ImageDrop"), drops + 1);
    EXPECT_TRUE(near(centre(game.rect(sticker(0))), first_at)) << game.rect(sticker(0)).dump();
    EXPECT_EQ(game.sprite(sticker(0)), kArt + "sticker_" + std::to_string(order[0].get<int>()) + "_placed.png");
    EXPECT_TRUE(game.page("m_IsFlag")[0].get<bool>());
    EXPECT_FALSE(game.page("m_IsLock").get<bool>());
    EXPECT_FALSE(game.page("m_IsGuideFlag").get<bool>());
    EXPECT_FALSE(app.active("Page_1/Guide_0")) << "the guide goes with a placement";
    EXPECT_TRUE(app.active("SparkleCarrier/Sparkle"));
    EXPECT_TRUE(near(centre(game.rect("SparkleCarrier/Sparkle")), first_at, 3.0f)) << "the sparkle where it was let go";
    app.step(4);
    game.shoot("placed");

    // Half a minute without a placement: the task and the guide on sticker 1.
    const auto tasks = game.started("Nar_12_01");
    app.step(30 * 60 - 20);
    EXPECT_EQ(game.started("Nar_12_01"), tasks);
    app.step(30);
    EXPECT_EQ(game.started("Nar_12_01"), tasks + 1);
    EXPECT_TRUE(app.active("Page_1/Guide_1")) << "the lowest unplaced sticker";
    EXPECT_FALSE(app.active("Page_1/Guide_2"));
    EXPECT_TRUE(game.page("m_IsGuideFlag").get<bool>());
    game.shoot("guide");

    // A placed sticker moved off the car goes back to its spot, with "fail"; onto another spot
    // of the car it stays there.
    fails = game.started("FailSnd");
    app.ok({{"cmd", "drag"}, {"from", sticker(0)}, {"to", "Page_1/Box"}, {"frames", kDragFrames}});
    EXPECT_EQ(game.started("FailSnd"), fails + 1);
    EXPECT_TRUE(near(centre(game.rect(sticker(0))), first_at));
    EXPECT_TRUE(game.page("m_IsFlag")[0].get<bool>());
    drops = game.started("Fx_ImageDrop");
    const Json moved_at = let_go_at(first_at, on_car(0.2f, 0.4f), threshold);
    app.ok({{"cmd", "drag"}, {"from", sticker(0)}, {"to", on_car(0.2f, 0.4f)}, {"frames", kDragFrames}});
    EXPECT_EQ(game.started("Fx_ImageDrop"), drops + 1) << "moved on the car, it counts again";
    EXPECT_TRUE(near(centre(game.rect(sticker(0))), moved_at));
    fails = game.started("FailSnd");
    app.ok({{"cmd", "drag"}, {"from", sticker(0)}, {"to", "Page_1/Box"}, {"frames", kDragFrames}});
    EXPECT_EQ(game.started("FailSnd"), fails + 1) << "and can be taken up again";
    EXPECT_TRUE(near(centre(game.rect(sticker(0))), moved_at));

    // The other three; the fourth starts the engine and the road at once.
    const auto engines = game.started("Fx_CarEngine");
    for (int i = 1; i < 4; ++i) {
      app.ok({{"cmd", "drag"}, {"from", sticker(i)}, {"to", spots[i]}, {"frames", kDragFrames}});
      EXPECT_TRUE(game.page("m_IsFlag")[static_cast<std::size_t>(i)].get<bool>()) << i;
      EXPECT_EQ(game.started("Fx_CarEngine"), engines + (i == 3 ? 1u : 0u)) << i;
    }
    EXPECT_TRUE(game.page("m_IsScroll").get<bool>());
    EXPECT_TRUE(game.page("m_IsLock").get<bool>());
    EXPECT_FALSE(game.page("m_IsCheckInteractive").get<bool>());
    EXPECT_FALSE(app.active("Page_1/Box"));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(app.active(sticker(i))) << "the stickers stay on the car";
    const Json placed = centre(game.rect(sticker(3)));
    app.ok({{"cmd", "drag"}, {"from", sticker(3)}, {"to", Json::array({w / 2, h / 2})}, {"frames", kDragFrames}});
    EXPECT_TRUE(near(centre(game.rect(sticker(3))), placed)) << "no more dragging";
    const Json road = game.rect("Road/Road_0");
    app.step(30);
    EXPECT_LT(game.rect("Road/Road_0")[0].get<float>(), road[0].get<float>()) << "the road moves by";
    game.shoot("driving");
    // 5 s after the fourth: the popup (the frames of the refused drag and the step above are gone).
    app.step(5 * 60 - 30 - (kDragFrames + 2) - 2);
    EXPECT_FALSE(app.active("Page_1/EndPopup"));
    app.step(3);
    EXPECT_TRUE(app.active("Page_1/EndPopup"));
    EXPECT_EQ(game.started("Nar_Yeah"), 1u);
    EXPECT_EQ(game.started("Nar_Good"), 0u) << "the praise follows the cheer";
    // The road goes on past any number of pictures.
    for (int n = 0; n < 5 && game.page("m_iStack").get<int>() < 4; ++n) app.step(240);
    EXPECT_GE(game.page("m_iStack").get<int>(), 4);
    EXPECT_TRUE(app.active("Road/Road_0") && app.active("Road/Road_1"));
    const Json r0 = game.rect("Road/Road_0"), r1 = game.rect("Road/Road_1");
    const float left = std::min(r0[0].get<float>(), r1[0].get<float>());
    const float right = std::max(r0[0].get<float>() + r0[2].get<float>(), r1[0].get<float>() + r1[2].get<float>());
    EXPECT_LE(left, 0.0f);
    EXPECT_GE(right, static_cast<float>(w)) << "the two pictures still cover the screen";
    app.run_until_active("EndPopupBtns/Retry_Btn", 30);
    EXPECT_TRUE(game.inside("*/Retry_Btn", w, h));
    app.run_until_active("Fireworks/FireWork_*", 300);
    app.step(20);
    game.shoot("end");

    const auto again = game.started("Nar_12_01");
    app.tap("*/Retry_Btn");
    app.step(2);
    EXPECT_FALSE(app.active("Page_1/EndPopup"));
    EXPECT_TRUE(app.active("Page_1/Box"));
    EXPECT_FALSE(game.page("m_IsScroll").get<bool>());
    EXPECT_FALSE(game.page("m_IsLock").get<bool>());
    EXPECT_EQ(game.page("m_iStack"), 1);
    EXPECT_EQ(game.started("Nar_12_01"), again + 1) << "a new game: the task again";
    EXPECT_TRUE(app.active("Page_1/Guide_0"));
    const Json next = game.page("m_OrderStack");
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(game.page("m_IsFlag")[static_cast<std::size_t>(i)].get<bool>());
      EXPECT_EQ(game.sprite(sticker(i)), kArt + "sticker_" + std::to_string(next[static_cast<std::size_t>(i)].get<int>()) + ".png");
    }
    EXPECT_TRUE(near(centre(game.rect(sticker(1))), box_place)) << "back in the box";
    EXPECT_EQ(app.quit(), 0);
  }
}

// Let go over a sticker already on the car, a sticker is placed there too, and so is a placed
// one moved onto another; let go over the car's collider but in the sky above its bonnet, it
// fails and goes back to the box.
TEST_F(E2E, StickersLandOnStickersButNotInTheSkyBesideTheRoof) {
  LocalService service(dir);
  App app(data(), {"--service-url", service.url(), "--seed", "5", "--screen", "1024x768"});
  GameDriver game(app, kPage, "game_12_over_stickers");
  app.to_shelf();
  game.download_and_open("12");
  game.to_game_page();
  ASSERT_TRUE(game.until([&] { return game.page("m_IsCheckInteractive").get<bool>(); }, 120));
  const Json car = game.rect("Page_1/Answer");
  auto on_car = [&](float fx, float fy) {
    return Json::array({car[0].get<float>() + car[2].get<float>() * fx, car[1].get<float>() + car[3].get<float>() * fy});
  };
  auto drag = [&](int i, const Json& to) {
    app.ok({{"cmd", "drag"}, {"from", sticker(i)}, {"to", to}, {"frames", kDragFrames}});
  };
  drag(0, on_car(0.3f, 0.6f));
  ASSERT_TRUE(game.page("m_IsFlag")[0].get<bool>());
  const auto drops = game.started("Fx_ImageDrop");
  drag(1, centre(game.rect(sticker(0))));
  EXPECT_TRUE(game.page("m_IsFlag")[1].get<bool>()) << "placed over sticker 0";
  EXPECT_EQ(game.started("Fx_ImageDrop"), drops + 1);
  drag(1, on_car(0.7f, 0.6f));
  drag(0, centre(game.rect(sticker(1))));
  EXPECT_EQ(game.started("Fx_ImageDrop"), drops + 3) << "a placed one moved onto another";
  EXPECT_TRUE(game.page("m_IsFlag")[0].get<bool>());

  const Json box_place = centre(game.rect(sticker(2)));
  const auto fails = game.started("FailSnd");
  drag(2, on_car(0.09f, 0.24f));
  EXPECT_EQ(game.started("FailSnd"), fails + 1) << "the sky beside the roof is not the car";
  EXPECT_FALSE(game.page("m_IsFlag")[2].get<bool>());
  EXPECT_TRUE(near(centre(game.rect(sticker(2))), box_place));
  game.shoot("stacked");
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
