#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/render/pixel_image.hpp"
#include "game_driver.hpp"

namespace {

namespace fs = std::filesystem;
using engine::render::PixelImage;

constexpr const char* kPage = "vemo_b_kor_game_04_p02";
constexpr int kIdleFrames = 30 * 60;
using Rgb = std::array<int, 3>;
constexpr Rgb kRed{0xFF, 0x4D, 0x4D}, kBlue{0x3A, 0x86, 0xFF}, kWhite{0xFF, 0xFF, 0xFF};

// The hat's regions, each with a point inside it in the picture's 600-unit square.
struct HatRegion {
  const char* name;
  float x, y;
};
constexpr HatRegion kHat[] = {{"crown", 300, 230}, {"band", 250, 370}, {"brim", 150, 440}, {"petals", 380, 285}, {"heart", 380, 340}};

// The colouring game, driven through the automation protocol like a child would play it.
class ColouringGame : public GameDriver {
 public:
  ColouringGame(App& app, const GameScreen& screen) : GameDriver(app, kPage, "game_04", screen) {}

  void until_quiet(const std::string& name) {
    for (int i = 0; i < 1200 && playing(name); ++i) app_.step(5);
  }
  int stage() { return page("m_iCurrentStage").get<int>(); }
  static const HatRegion& hat(const std::string& name) {
    for (const HatRegion& r : kHat)
      if (name == r.name) return r;
    throw std::invalid_argument(name);
  }
  // Where a region of the hat is on screen (x, y).
  std::array<double, 2> on_screen(const std::string& region) {
    const Json r = rect("ResultPanel/Item_hat");
    const HatRegion& h = hat(region);
    return {r[0].get<double>() + h.x / 600 * r[2].get<double>(), r[1].get<double>() + h.y / 600 * r[3].get<double>()};
  }
  // A finger on a region of the hat.
  void colour(const std::string& region) {
    const auto [x, y] = on_screen(region);
    app_.ok({{"cmd", "tap"}, {"x", x}, {"y", y}});
  }
  std::string region_path(const std::string& region) { return "Item_hat/Region_" + region; }
  int colour_of(const std::string& region) { return get(region_path(region), "vemo_b_kor_game_04_Region", "m_iColor").get<int>(); }
  float fill(const std::string& region) { return get(region_path(region), "Image", "fill_amount").get<float>(); }
  bool interactable(const std::string& button) { return get(button, "Button", "interactable").get<bool>(); }
  double top_of(const std::string& path) {
    const Json r = app_.ok({{"cmd", "find"}, {"path", path}});
    return r["objects"][0]["rect"][1].get<double>();
  }
  // The idle hint: once the narration is over, half a minute without a touch repeats it once.
  void expect_idle_hint(const std::string& narration, bool repeats) {
    until_quiet(narration);
    const std::size_t before = started(narration);
    app_.step(kIdleFrames + 5);
    EXPECT_EQ(started(narration), before + (repeats ? 1 : 0)) << narration;
  }
};

std::vector<unsigned char> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> pictures_in(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
  return out;
}

// Downloaded from the shelf: the title, the choice of a picture (and its idle hint), colouring
// its regions (a touch before a brush, the fill, a repaint, undo, the idle hint), the finished
// picture with fireworks, saving it to the gallery with the regions in their colours, back to
// colouring, the whole picture coloured, retry, complete with nothing coloured, back to the
// choice and out to the shelf. At a wide and a 4:3 screen.
TEST_F(GameE2E, ColouringGameFromTheShelfToTheSavedPicture) {
  const auto storage = [&](const GameScreen& screen) { return dir / "pictures" / screen.name(); };
  const auto play = [&](App& app, const GameScreen& screen) {
    const fs::path gallery = storage(screen) / "DCIM/Camera/토바린 한글 스마트 앱";
    ColouringGame game(app, screen);
    game.open_title("04");
    game.to_game_page();
    app.step(5);

    // Choice of a picture.
    EXPECT_EQ(game.stage(), 0);
    EXPECT_TRUE(game.playing("Nar_04_01"));
    EXPECT_TRUE(app.active("Back_Btn"));
    EXPECT_FALSE(app.active("*/Prev_Btn"));
    EXPECT_FALSE(app.active("*/Complete_Btn"));
    for (int m = 0; m < 4; ++m) EXPECT_TRUE(app.active("SelectPanel/Select_" + std::to_string(m)));
    game.shoot("choice");
    game.expect_idle_hint("Nar_04_01", true);
    const std::size_t touches = game.started("BtnSnd");
    app.tap("SelectPanel/Select_1");
    app.step(2);
    EXPECT_EQ(game.started("BtnSnd"), touches + 1);
    EXPECT_FALSE(game.playing("Nar_04_01"));
    EXPECT_TRUE(app.active("SelectPanel/SelectImage"));
    EXPECT_EQ(game.get("SelectPanel/SelectImage", "Image", "sprite"), "Game/vemo_b_kor_game_04/select_1.png");
    EXPECT_EQ(game.page("m_iMode"), 1);
    game.shoot("chosen");
    app.step(170);
    EXPECT_EQ(game.stage(), 0) << "the choice shows for 3 s";
    app.step(15);

    // Colouring.
    EXPECT_EQ(game.stage(), 1);
    EXPECT_TRUE(game.playing("Nar_04_02"));
    EXPECT_TRUE(app.active("ResultPanel/Item_hat"));
    EXPECT_TRUE(app.active("ResultPanel/LineImage")) << "the outline blinks";
    EXPECT_TRUE(app.active("*/Prev_Btn"));
    EXPECT_FALSE(app.active("Back_Btn"));
    EXPECT_FALSE(game.interactable("*/Complete_Btn"));
    EXPECT_FALSE(game.interactable("UIController/Undo_Btn"));
    for (const HatRegion& r : kHat) EXPECT_EQ(game.colour_of(r.name), -1) << r.name;
    game.shoot("colouring");
    game.expect_idle_hint("Nar_04_02", true);
    // A region touched before any brush: nothing is coloured, the colouring line is said again.
    const std::size_t asked = game.started("Nar_04_02");
    game.colour("crown");
    app.step(2);
    EXPECT_EQ(game.colour_of("crown"), -1);
    EXPECT_EQ(game.started("Nar_04_02"), asked + 1);
    game.until_quiet("Nar_04_02");
    const double lowered = game.top_of("UIController/Brush_3");
    app.tap("UIController/Brush_3");
    app.step(1);
    EXPECT_EQ(game.started("Fx_Paint"), 1u);
    EXPECT_EQ(game.started("Fx_CompleteFocus"), 0u) << "a brush alone colours nothing";
    EXPECT_EQ(game.colour_of("crown"), -1);
    app.step(20);
    EXPECT_LT(game.top_of("UIController/Brush_3"), lowered) << "the chosen brush rose";
    // Blue on the crown: it fills in 20 frames and calls the complete button.
    game.colour("crown");
    app.step(1);
    EXPECT_EQ(game.colour_of("crown"), 3);
    EXPECT_EQ(game.started("Fx_Paint"), 2u);
    EXPECT_EQ(game.started("Fx_CompleteFocus"), 1u) << "the first colour calls the complete button";
    EXPECT_GT(game.fill("crown"), 0.0f);
    EXPECT_LT(game.fill("crown"), 0.5f);
    EXPECT_EQ(game.fill("brim"), 0.0f) << "only the touched region";
    app.step(25);
    EXPECT_EQ(game.fill("crown"), 1.0f) << "filled in 20 frames";
    EXPECT_TRUE(game.interactable("*/Complete_Btn"));
    EXPECT_TRUE(game.interactable("UIController/Undo_Btn"));
    game.shoot("filled");
    // Red on the brim, then on the crown: a coloured region changes at once.
    app.tap("UIController/Brush_0");
    app.step(20);
    EXPECT_NEAR(game.top_of("UIController/Brush_3"), lowered, 1.0) << "the first brush went down";
    game.colour("brim");
    app.step(25);
    game.colour("crown");
    app.step(1);
    EXPECT_EQ(game.colour_of("crown"), 0);
    EXPECT_EQ(game.fill("crown"), 1.0f) << "a second colour repaints at once";
    EXPECT_EQ(game.started("Fx_CompleteFocus"), 1u) << "only after the first colour";
    // Undo takes the last fill back: the crown is blue again, the brim stays red.
    app.tap("UIController/Undo_Btn");
    app.step(1);
    EXPECT_EQ(game.colour_of("crown"), 3);
    EXPECT_EQ(game.fill("crown"), 1.0f);
    EXPECT_EQ(game.colour_of("brim"), 0);
    EXPECT_EQ(game.colour_of("band"), -1);
    game.shoot("two_regions");

    // The finished picture.
    app.tap("*/Complete_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 2);
    EXPECT_TRUE(app.active("Finished/Finished_hat_0")) << "named in the last brush's colour";
    EXPECT_TRUE(app.active("Finished/Picture_hat"));
    EXPECT_TRUE(app.active("*/Fireworks")) << "fireworks at once";
    EXPECT_TRUE(game.playing("Fx_Sharara"));
    EXPECT_TRUE(game.playing("Nar_04_03"));
    EXPECT_TRUE(app.active("*/Save_Btn"));
    EXPECT_TRUE(app.active("EndPopupBtns/Retry_Btn"));
    EXPECT_TRUE(app.active("ScreenShotCamera"));
    EXPECT_FALSE(app.active("ResultPanel/LineImage"));
    EXPECT_EQ(game.get("DataManager", "DataManager", "bookFinishList")[3], 1) << "the result counts a finished play";
    EXPECT_EQ(game.started("Nar_Retry"), 0u);
    test_support::VoiceLog voices(game.sounds());
    EXPECT_TRUE(game.listen(voices, [&] { return game.started("Nar_Retry") == 1; }, 20 * 60));
    EXPECT_EQ(voices.started, std::vector<std::string>{"Nar_Retry"}) << "once the result is said";
    EXPECT_EQ(voices.most_at_once, 1u);
    app.step(60);
    const fs::path screen_shot = game.shoot("result");
    game.expect_idle_hint("Nar_04_03", false);
    EXPECT_EQ(game.page("m_IsCheckInteractive"), false);

    // Saving the picture.
    app.tap("*/Save_Btn");
    app.step(3);
    const Json dialog = app.ok({{"cmd", "dialog"}})["dialog"];
    EXPECT_EQ(dialog["title"], "토바린 한글 스마트 앱");
    EXPECT_EQ(dialog["message"], "이미지가 저장되었습니다.");
    EXPECT_EQ(dialog["buttons"], Json::array({"확인"}));
    const auto saved = pictures_in(gallery);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".png");
    EXPECT_EQ(saved[0].filename().string().size(), std::string("yyyy-MM-dd_HH-mm-ss.png").size());
    const auto picture = PixelImage::decode(read_bytes(saved[0]));
    ASSERT_TRUE(picture.has_value());
    const auto frame = PixelImage::decode(read_bytes(screen_shot));
    ASSERT_TRUE(frame.has_value());
    // The picture is the 16:9 design (letterboxed on 4:3) as the screen shows it, without buttons.
    const int w = frame->width(), h = w * 9 / 16, top = (frame->height() - h) / 2;
    ASSERT_EQ(picture->width(), w);
    ASSERT_EQ(picture->height(), h);
    int differing = 0;
    for (int y = h * 30 / 100; y < h * 44 / 100; ++y)
      for (int x = w * 46 / 100; x < w * 54 / 100; ++x) {
        const auto a = picture->at(x, y), b = frame->at(x, y + top);
        for (int c = 0; c < 3; ++c)
          if (std::abs(a[c] - b[c]) > 10) {
            ++differing;
            break;
          }
      }
    EXPECT_EQ(differing, 0) << "the hat where the screen shows it";
    // The regions in their colours: a few pixels round each region's point.
    for (const auto& [region, rgb] : {std::pair{"crown", kBlue}, std::pair{"brim", kRed}, std::pair{"band", kWhite}}) {
      const auto [sx, sy] = game.on_screen(region);
      for (int dy = -3; dy <= 3; dy += 3)
        for (int dx = -3; dx <= 3; dx += 3) {
          const auto px = picture->at(static_cast<int>(sx) + dx, static_cast<int>(sy) - top + dy);
          for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], rgb[c], 6) << region << " in the saved picture, channel " << c;
        }
    }
    game.shoot("saved");
    app.ok({{"cmd", "dialog_press"}, {"button", "확인"}});

    // Back to colouring: the picture is cleared; a new colour finishes it again.
    app.tap("*/Prev_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 1);
    for (const HatRegion& r : kHat) EXPECT_EQ(game.colour_of(r.name), -1) << r.name;
    EXPECT_FALSE(game.interactable("UIController/Undo_Btn"));
    EXPECT_FALSE(app.active("Finished/Finished_hat_0"));
    EXPECT_FALSE(app.active("Finished/Picture_hat"));
    EXPECT_FALSE(app.active("EndPopupBtns"));
    // Every region coloured: the complete button is called again.
    const std::size_t calls = game.started("Fx_CompleteFocus");
    app.tap("UIController/Brush_2");
    app.step(3);
    for (const HatRegion& r : kHat) {
      if (std::string(r.name) == "crown") continue;
      game.colour(r.name);
      app.step(2);
      EXPECT_EQ(game.colour_of(r.name), 2) << r.name;
    }
    EXPECT_EQ(game.started("Fx_CompleteFocus"), calls);
    EXPECT_EQ(game.get("ResultPanel/Item_hat", "vemo_b_kor_game_04_Item", "m_IsFill"), false);
    app.tap("UIController/Brush_4");
    app.step(3);
    game.colour("crown");
    app.step(3);
    EXPECT_EQ(game.get("ResultPanel/Item_hat", "vemo_b_kor_game_04_Item", "m_IsFill"), true);
    EXPECT_EQ(game.started("Fx_CompleteFocus"), calls + 1) << "the whole picture is coloured";
    // A brush during the fill: it rises and is the chosen one, the fill keeps its colour, also
    // when the filling region is touched again.
    app.tap("UIController/Brush_1");
    game.colour("crown");
    app.step(25);
    EXPECT_EQ(game.colour_of("crown"), 4);
    EXPECT_EQ(game.fill("crown"), 1.0f);
    EXPECT_EQ(game.get("ResultPanel/Item_hat", "vemo_b_kor_game_04_Item", "m_iPattern"), 1);
    EXPECT_EQ(game.page("m_iBrushIndex"), 1);
    EXPECT_LT(game.top_of("UIController/Brush_1"), lowered);
    app.tap("*/Complete_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 2);
    EXPECT_TRUE(app.active("Finished/Finished_hat_2")) << "named after the colour most regions have";
    EXPECT_FALSE(app.active("Finished/Finished_hat_1")) << "the last brush chosen coloured nothing";
    app.ok({{"cmd", "call"}, {"path", "*/Page_1"}, {"component", kPage}, {"method", "MoveNextStage"}, {"args", Json::array()}});
    EXPECT_EQ(game.stage(), 2) << "the result is the last stage";

    // Retry: a new game from the choice.
    const std::size_t tasks = game.started("Nar_04_01");
    app.tap("EndPopupBtns/Retry_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 0);
    EXPECT_EQ(game.started("Nar_04_01"), tasks + 1);
    EXPECT_FALSE(app.active("*/Fireworks"));
    EXPECT_FALSE(app.active("EndPopupBtns"));
    EXPECT_FALSE(app.active("Finished/Finished_hat_2"));
    EXPECT_EQ(game.page("m_IsCompleteBtn"), false);
    app.tap("SelectPanel/Select_3");
    app.step(185);
    EXPECT_EQ(game.stage(), 1);
    EXPECT_TRUE(app.active("ResultPanel/Item_car"));
    // Complete before any colour of this visit, and after the only colour is taken back: the stage stays.
    app.tap("*/Complete_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 1);
    app.tap("UIController/Brush_0");
    app.step(3);
    app.tap("Item_car/Region_body");
    app.step(25);
    EXPECT_EQ(game.get("Item_car/Region_body", "vemo_b_kor_game_04_Region", "m_iColor"), 0);
    app.tap("UIController/Undo_Btn");
    app.step(2);
    EXPECT_EQ(game.get("Item_car/Region_body", "vemo_b_kor_game_04_Region", "m_iColor"), -1);
    EXPECT_FALSE(game.interactable("UIController/Undo_Btn")) << "nothing more to take back";
    app.tap("*/Complete_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 1);
    EXPECT_TRUE(app.active("ResultPanel/Item_car"));
    app.tap("*/Prev_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 0);
    EXPECT_TRUE(app.active("Back_Btn"));
    EXPECT_FALSE(app.active("*/Prev_Btn"));
    app.tap("Back_Btn");
    app.run_until_scene("vemo_b_kor_Main");
    EXPECT_EQ(pictures_in(gallery).size(), 1u);
    EXPECT_EQ(app.quit(), 0);
  };
  on_every_screen(4, play, [&](const GameScreen& screen) {
    return std::vector<std::string>{"--storage-root", storage(screen).string()};
  });
}

}  // namespace
