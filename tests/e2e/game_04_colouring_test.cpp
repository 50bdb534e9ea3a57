#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/render/pixel_image.hpp"
#include "game_driver.hpp"

namespace {

namespace fs = std::filesystem;
using engine::render::PixelImage;

constexpr const char* kPage = "vemo_b_kor_game_04_p02";
constexpr int kIdleFrames = 30 * 60;

// The colouring game, driven through the automation protocol like a child would play it.
class ColouringGame : public GameDriver {
 public:
  ColouringGame(App& app, const GameScreen& screen) : GameDriver(app, kPage, "game_04", screen) {}

  void until_quiet(const std::string& name) {
    for (int i = 0; i < 1200 && playing(name); ++i) app_.step(5);
  }
  int stage() { return page("m_iCurrentStage").get<int>(); }
  float fill(const std::string& item) { return get("Item_" + item + "/Fill", "Image", "fill_amount").get<float>(); }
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
// with brushes (the fill, a second brush, the idle hint), the finished picture with fireworks,
// saving it to the gallery, back to colouring, retry, a complete press without a brush, back
// to the choice and out to the shelf. At a wide and a 4:3 screen.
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
    EXPECT_EQ(game.get("*/Complete_Btn", "Button", "interactable"), false);
    EXPECT_EQ(game.fill("hat"), 0.0f);
    game.shoot("colouring");
    game.expect_idle_hint("Nar_04_02", true);
    const double lowered = game.top_of("UIController/Brush_3");
    app.tap("UIController/Brush_3");
    app.step(1);
    EXPECT_EQ(game.started("Fx_Paint"), 1u);
    EXPECT_EQ(game.started("Fx_CompleteFocus"), 1u) << "the first brush calls the complete button";
    EXPECT_GT(game.fill("hat"), 0.0f);
    EXPECT_LT(game.fill("hat"), 0.5f);
    app.step(25);
    EXPECT_EQ(game.fill("hat"), 1.0f) << "filled in 20 frames";
    EXPECT_LT(game.top_of("UIController/Brush_3"), lowered) << "the chosen brush rose";
    EXPECT_EQ(game.get("*/Complete_Btn", "Button", "interactable"), true);
    game.shoot("filled");
    app.tap("UIController/Brush_0");
    app.step(1);
    EXPECT_EQ(game.get("Item_hat/Fill", "Image", "sprite"), "Game/vemo_b_kor_game_04/pic_hat_0.png");
    EXPECT_EQ(game.fill("hat"), 1.0f) << "a second brush repaints at once";
    EXPECT_EQ(game.started("Fx_CompleteFocus"), 1u) << "only after the first brush";
    app.step(20);
    EXPECT_NEAR(game.top_of("UIController/Brush_3"), lowered, 1.0) << "the first brush went down";
    game.shoot("second_brush");

    // The finished picture.
    app.tap("*/Complete_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 2);
    EXPECT_TRUE(app.active("Finished/Finished_hat_0"));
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
    std::set<std::array<std::uint8_t, 4>> colours;
    int differing = 0;
    for (int y = h * 30 / 100; y < h * 44 / 100; ++y)
      for (int x = w * 46 / 100; x < w * 54 / 100; ++x) {
        const auto a = picture->at(x, y), b = frame->at(x, y + top);
        colours.insert(a);
        for (int c = 0; c < 3; ++c)
          if (std::abs(a[c] - b[c]) > 10) {
            ++differing;
            break;
          }
      }
    EXPECT_EQ(differing, 0) << "the hat where the screen shows it";
    EXPECT_GE(colours.size(), 2u) << "not blank";
    game.shoot("saved");
    app.ok({{"cmd", "dialog_press"}, {"button", "확인"}});

    // Back to colouring: the picture is cleared; a new colour finishes it again.
    app.tap("*/Prev_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 1);
    EXPECT_EQ(game.fill("hat"), 0.0f);
    EXPECT_FALSE(app.active("Finished/Finished_hat_0"));
    EXPECT_FALSE(app.active("EndPopupBtns"));
    app.tap("UIController/Brush_4");
    app.step(3);
    // A brush during the fill: it rises and is the chosen one, the fill keeps its pattern.
    app.tap("UIController/Brush_1");
    app.step(25);
    EXPECT_EQ(game.get("Item_hat/Fill", "Image", "sprite"), "Game/vemo_b_kor_game_04/pic_hat_4.png");
    EXPECT_EQ(game.get("ResultPanel/Item_hat", "vemo_b_kor_game_04_Item", "m_iPattern"), 1);
    EXPECT_EQ(game.page("m_iBrushIndex"), 1);
    EXPECT_LT(game.top_of("UIController/Brush_1"), lowered);
    app.tap("*/Complete_Btn");
    app.step(2);
    EXPECT_EQ(game.stage(), 2);
    EXPECT_TRUE(app.active("Finished/Finished_hat_1"));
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
    EXPECT_FALSE(app.active("Finished/Finished_hat_1"));
    EXPECT_EQ(game.page("m_IsCompleteBtn"), false);
    app.tap("SelectPanel/Select_3");
    app.step(185);
    EXPECT_EQ(game.stage(), 1);
    EXPECT_TRUE(app.active("ResultPanel/Item_car"));
    // Complete before any brush of this visit: the stage stays.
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
