/*
 * Drives the app's picture gallery through its command interface and compares what it shows with
 * the files on disk. One test saves two pictures from the colouring game, opens them in the
 * gallery and deletes one; the other starts with no pictures and then pages through fifteen. Both
 * hand the app a storage root inside the test's own folder and read the gallery folder below it
 * directly. Files meant to be there at start-up are written before the App object is made, and
 * each step leans on the page or dialog the step before it left open.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app_driver.hpp"
#include "parents_gate.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBook4 = "Page_0/Items/Book_04";

// A folder that cannot be opened counts as 0, because the error_code form gives an end iterator
// instead of throwing. An unfinished save ending in ".part" is not counted even with ".png" inside
// its name, since extension() looks only at the last dot.
std::size_t pictures_in(const fs::path& folder) {
  std::size_t n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".png") ++n;
  return n;
}

// Colours the hat of the colouring game and saves the picture twice.
void save_two_pictures(App& app) {
  app.tap(std::string(kBook4) + "/Download_Btn");
  app.run_until_active(std::string(kBook4) + "/Play_Btn", 2400);
  app.tap(std::string(kBook4) + "/Play_Btn");
  app.run_until_scene("vemo_b_kor_Contaner");
  app.run_until_active("*/Next_Glow", 1200);
  app.tap("*/Next_Btn");
  app.run_until_active("Page_1", 120);
  app.step(5);
  app.tap("SelectPanel/Select_1");
  // The chosen picture is shown for 3 s, 180 frames at 60 a second, before colouring starts; the
  // rest is margin.
  app.step(190);
  app.tap("UIController/Brush_3");
  app.step(5);
  app.tap("Item_hat/Region_crown");
  // Lets the region finish filling, so that the complete button accepts the tap.
  app.step(30);
  app.tap("*/Complete_Btn");
  app.run_until_active("*/Save_Btn", 300);
  for (int n = 0; n < 2; ++n) {
    app.step(10);
    app.tap("*/Save_Btn");
    app.step(3);
    const Json dialog = app.ok({{"cmd", "dialog"}})["dialog"];
    // A failed ASSERT leaves only this helper, not the test that called it; the caller's own count
    // of saved files stops the test then.
    ASSERT_TRUE(dialog.is_object());
    EXPECT_EQ(dialog["message"], "이미지가 저장되었습니다.");
    app.ok({{"cmd", "dialog_press"}, {"button", "확인"}});
  }
}

TEST_F(E2E, MyPicturesShowsTheSavedPicturesAndAnAdultDeletesOne) {
  LocalService service(dir);
  const fs::path root = dir / "pictures";
  const fs::path gallery = root / "DCIM/Camera/토바린 한글 스마트 앱";
  // A save killed mid-write by an earlier run (4194999 is above any process id).
  fs::create_directories(gallery);
  const fs::path stale = gallery / ".2026-01-01_10-00-00.png.4194999-1.part";
  { std::ofstream(stale) << "half a picture"; }
  // The app starts after the half-written file is closed on disk, and a single frame must be
  // enough for it to be gone.
  App app(data(), {"--service-url", service.url(), "--storage-root", root.string()});
  app.step(1);
  EXPECT_FALSE(fs::exists(stale)) << "cleaned at start";
  app.to_shelf();
  save_two_pictures(app);
  // Stops here if a save is missing, since the steps below tap both Picture_0 and Picture_1.
  ASSERT_EQ(pictures_in(gallery), 2u);

  app.tap("Home_Btn");
  app.run_until_scene("vemo_b_kor_Home");
  app.step(10);
  app.tap("Gallery_Btn");
  app.run_until_scene("vemo_b_kor_Gallery");
  app.run_until_active("Picture_0/Thumb", 600000);
  app.run_until_active("Picture_1/Thumb", 600000);
  EXPECT_FALSE(app.active("Picture_2"));
  EXPECT_FALSE(app.active("Empty"));
  EXPECT_FALSE(app.active("Next_Btn")) << "one page";

  // The newest picture over the whole screen, and back.
  app.tap("Picture_0");
  app.run_until_active("Viewer/Full_Image", 600000);
  // The index counts from 0 like the slot names, so Picture_0 gives 0.
  EXPECT_EQ(app.ok({{"cmd", "get"}, {"path", "Manager"}, {"component", "Gallery_Controller"},
                    {"field", "shownPicture"}})["value"], 0);
  app.tap("Close_Btn");
  app.step(2);
  EXPECT_FALSE(app.active("Viewer"));

  // Deleting asks the adult's question, then a confirmation; a wrong answer keeps the picture.
  app.tap("Picture_1");
  app.run_until_active("Viewer/Full_Image", 600000);
  app.tap("Delete_Btn");
  app.step(1);
  const Json question = app.ok({{"cmd", "dialog"}})["dialog"];
  ASSERT_EQ(question["title"], "보호자 확인");
  // The presses are worked out from the question's text, so the dialog is read first; false asks
  // for a wrong answer.
  for (const auto& press : test_support::parental_gate_presses(question["message"].get<std::string>(), false))
    app.ok({{"cmd", "dialog_press"}, {"button", press}});
  app.step(2);
  EXPECT_TRUE(app.ok({{"cmd", "dialog"}})["dialog"].is_null());
  EXPECT_EQ(pictures_in(gallery), 2u);

  // The viewer is still open after the refusal, so the same picture can be deleted without
  // choosing it again.
  app.tap("Delete_Btn");
  ASSERT_TRUE(answer_parents_question(app));
  app.step(1);
  const Json confirm = app.ok({{"cmd", "dialog"}})["dialog"];
  EXPECT_EQ(confirm["message"], "이 그림을 지울까요?");
  EXPECT_EQ(confirm["buttons"], Json::array({"지우기", "취소"}));
  app.ok({{"cmd", "dialog_press"}, {"button", "지우기"}});
  app.step(2);
  EXPECT_EQ(pictures_in(gallery), 1u);
  EXPECT_FALSE(app.active("Viewer"));
  EXPECT_TRUE(app.active("Picture_0"));
  EXPECT_FALSE(app.active("Picture_1"));
  EXPECT_EQ(app.quit(), 0);
}

TEST_F(E2E, AnEmptyGalleryInvitesToColourAndManyPicturesPageBySwipeAndArrows) {
  LocalService service(dir);
  const fs::path root = dir / "pictures";
  {
    // Runs in its own scope so that this app has ended before the pictures are put in its storage
    // and the second app starts.
    App app(data(), {"--service-url", service.url(), "--storage-root", root.string()});
    app.to_home();
    app.tap("Gallery_Btn");
    app.run_until_scene("vemo_b_kor_Gallery");
    app.step(5);
    EXPECT_TRUE(app.active("Empty"));
    EXPECT_FALSE(app.active("Picture_0"));
    bool invited = false;
    const Json sounds = app.ok({{"cmd", "sounds"}})["sounds"];
    for (const auto& s : sounds) invited = invited || s["name"] == "na_gallery_empty";
    EXPECT_TRUE(invited);
    EXPECT_EQ(app.quit(), 0);
  }
  // Fifteen pictures, one a picture in name only: three pages of six, newest first.
  const fs::path gallery = root / "DCIM/Camera/토바린 한글 스마트 앱";
  const fs::path sample = fs::path(TOBARIN_BINARY_DIR) / "appdata/Art/Shell/star.png";
  fs::create_directories(gallery);
  // Days 1 to 14 of January; the broken file is dated 1 February and written last, so it comes
  // first as Picture_0 and 14 January follows as Picture_1.
  for (int i = 0; i < 14; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "2026-01-%02d_10-00-00.png", i + 1);
    fs::copy_file(sample, gallery / name);
  }
  { std::ofstream(gallery / "2026-02-01_10-00-00.png") << "not a picture"; }
  App app(data(), {"--service-url", service.url(), "--storage-root", root.string()});
  app.to_home();
  app.tap("Gallery_Btn");
  app.run_until_scene("vemo_b_kor_Gallery");
  app.run_until_active("Picture_5/Thumb", 600000);
  app.run_until_active("Picture_0/Thumb", 600000);  // the file that is no picture shows a placeholder
  EXPECT_FALSE(app.active("Prev_Btn"));
  struct Move {
    const char* how;
    int first_shown;
  };
  // Each move starts from the page the last one reached, so the order matters: first slots 0, 6,
  // 12, 6, 0.
  const Move moves[] = {{"swipe left", 6}, {"next", 12}, {"prev", 6}, {"swipe right", 0}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.how);
    const std::string how = m.how;
    if (how == "swipe left") app.ok({{"cmd", "drag"}, {"from", "Picture_2"}, {"to", "Picture_0"}, {"frames", 10}});
    // A drag needs slots of the page on show: 6 and 8 belong to the second page, where "prev" has
    // just led.
    if (how == "swipe right") app.ok({{"cmd", "drag"}, {"from", "Picture_6"}, {"to", "Picture_8"}, {"frames", 10}});
    if (how == "next") app.tap("Next_Btn");
    if (how == "prev") app.tap("Prev_Btn");
    app.step(2);
    EXPECT_TRUE(app.active("Picture_" + std::to_string(m.first_shown)));
    // Checks a slot of a neighbouring page: the one just before the first shown, such as 5 for 6,
    // or slot 6 on the first page, which has none before it.
    EXPECT_FALSE(app.active("Picture_" + std::to_string(m.first_shown == 0 ? 6 : m.first_shown - 1)));
  }
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
