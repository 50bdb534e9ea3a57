/*
 * Drives the shelf through the automation commands while a local service supplies the volumes, and
 * covers overlapping taps, lost files and a cancelled download. Results are judged from three
 * sides: what the scene and dialog show, how many log lines appeared, and what lies in the data
 * folder. For the log, a test takes the end position before it taps and counts matching lines from
 * there afterwards, so earlier requests do not disturb the count.
 */
#include "app_driver.hpp"

namespace fs = std::filesystem;

namespace {

// The argument may carry a button as well: "05/Download_Btn" gives
// "Page_0/Items/Book_05/Download_Btn".
std::string book(const std::string& nn) { return "Page_0/Items/Book_" + nn; }

// Log lines since `since` that contain `text`.
int count_logged(App& app, std::size_t since, const std::string& text) {
  int n = 0;
  const Json reply = app.ok({{"cmd", "logs"}, {"since", since}});
  // Counts lines, not occurrences: a line holding the text twice still adds one.
  for (const auto& line : reply["lines"])
    if (line.get<std::string>().find(text) != std::string::npos) ++n;
  return n;
}

// The reply's "next" is the position to hand back as `since`, so it must be read before the action
// under test.
std::size_t log_end(App& app) { return app.ok({{"cmd", "logs"}, {"since", 0}})["next"].get<std::size_t>(); }

// Two taps on two shelf items, the second `gap` frames after the first is released.
struct TwoTaps {
  const char* first;
  const char* second;
  int gap;
  bool opens;         // the first tap opens its volume (else it downloads it)
  // Null where neither tap leaves a volume waiting for its download.
  const char* waits;  // a volume whose download button stays: the second tap did nothing
};

TEST_F(E2E, ATapRightAfterAnotherOnTheShelfLandsOnTheCover) {
  LocalService service(dir);
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  // Volumes 04 and 05 are fetched first because the cases below tap their play buttons, which show
  // only after a download.
  for (const char* nn : {"04", "05"}) {
    app.tap(book(nn) + "/Download_Btn");
    app.run_until_active(book(nn) + "/Play_Btn", 2400);
  }
  // The order of the rows matters. Volume 12 must still be missing in the first two, where its
  // ignored tap is checked; the third then downloads it for real.
  const TwoTaps cases[] = {
      {"11/Download_Btn", "12/Download_Btn", 0, false, "12"},
      {"05/Play_Btn", "12/Download_Btn", 0, true, "12"},
      {"12/Download_Btn", "05/Play_Btn", 0, false, nullptr},
      {"04/Play_Btn", "05/Play_Btn", 0, true, nullptr},
      {"05/Play_Btn", "04/Play_Btn", 2, true, nullptr},
  };
  for (const TwoTaps& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second + " after " + std::to_string(c.gap) + " frames");
    // The first two characters are the volume number: "11/Download_Btn" gives "11".
    const std::string first = std::string(c.first).substr(0, 2), second = std::string(c.second).substr(0, 2);
    const std::size_t since = log_end(app);
    app.tap(book(c.first));
    if (c.gap) app.step(c.gap);
    app.tap(book(c.second));
    const Json wait = app.ok({{"cmd", "dialog"}})["dialog"];
    ASSERT_FALSE(wait.is_null()) << "the second tap lands on the download cover";
    EXPECT_NE(wait.dump().find("기다려 주기 바랍니다"), std::string::npos) << wait.dump();
    // The message is closed before going on, so that the rest of the case runs with the shelf or
    // the opened volume in front.
    app.ok({{"cmd", "dialog_press"}, {"button", "확인"}});
    if (c.opens) {
      app.run_until_scene("vemo_b_kor_Contaner");
      app.run_until_active("vemo_b_kor_game_" + first);
      app.step(30);
      // Opening may log the volume's name more than once, so at least one line is asked for; for
      // the second volume a single line would mean its tap got through.
      EXPECT_GE(count_logged(app, since, "vemo_b_kor_game_" + first), 1) << "the first tap's volume opens";
      EXPECT_EQ(count_logged(app, since, "vemo_b_kor_game_" + second), 0);
      app.tap("Back_Btn");
      app.run_until_scene("vemo_b_kor_Main");
      app.step(20);
    } else {
      app.run_until_active(book(first) + "/Play_Btn", 2400);
      EXPECT_EQ(app.ok({{"cmd", "scene"}})["name"], "vemo_b_kor_Main") << "the second tap opened nothing";
    }
    // Holds for both kinds of first tap: opening a volume and downloading one each log this line
    // once. A second line would mean the covered tap started work too.
    EXPECT_EQ(count_logged(app, since, "AssetBundle_Content_Checking!!!"), 1) << "one request for the two taps";
    if (c.waits) {
      EXPECT_TRUE(app.active(book(c.waits) + "/Download_Btn"));
      EXPECT_FALSE(fs::exists(data() / "Data" / c.waits / "AssetBundleInfo.txt"));
    }
  }
  EXPECT_EQ(app.quit(), 0);
}

TEST_F(E2E, ARecordedVolumeWhoseFilesAreGoneOffersItsDownloadAgain) {
  LocalService service(dir);
  {
    // The inner scope ends the first run before its files are removed, and the next run starts on
    // the same data folder.
    App app(data(), {"--service-url", service.url()});
    app.to_shelf();
    app.download_volume_5();
    EXPECT_EQ(app.quit(), 0);
  }
  // Empties the volume's folder but leaves the folder itself, so the shelf must look at the files
  // and not just at the folder's presence.
  for (const auto& entry : fs::directory_iterator(data() / "Data" / "05")) fs::remove_all(entry.path());
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  EXPECT_TRUE(app.active(book("05") + "/Download_Btn"));
  EXPECT_FALSE(app.active(book("05") + "/Play_Btn"));
  app.download_volume_5();
  EXPECT_TRUE(fs::exists(data() / "Data" / "05" / "vemo_b_kor_game_05.bundle"));
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace

namespace {

// At 2 KB/s the package would take most of an hour: the cover's cross is the way out.
TEST_F(E2E, TheCoversCrossStopsASlowDownloadAndGivesTheShelfBack) {
  // The rate is tied to volume 5's path; volume 4 must still arrive within 2400 frames at the end
  // of the test.
  LocalService service(dir, LocalService::default_root(), {"--rate", "/content/05/vemo=2000"});
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  // The cross is there from the tap: during the touch sound it drops what the tap started.
  for (const char* button : {"05/Download_Btn", "01/Play_Btn"}) {
    SCOPED_TRACE(button);
    const std::size_t since = log_end(app);
    app.tap(book(button));
    app.tap("DownloadCancel_Btn");
    // A start that was merely delayed by the touch sound would show within these frames.
    app.step(60);
    EXPECT_FALSE(app.active("Download_Dupge"));
    EXPECT_EQ(app.ok({{"cmd", "scene"}})["name"], "vemo_b_kor_Main");
    EXPECT_EQ(count_logged(app, since, "AssetBundle_Content_Checking!!!"), 0);
    EXPECT_TRUE(app.ok({{"cmd", "get"}, {"path", book(button)}, {"component", "Button"}, {"field", "interactable"}})
                    ["value"].get<bool>());
  }

  app.tap(book("05") + "/Download_Btn");
  app.run_until_active(book("05") + "/Download_Bar", 600);
  const fs::path part = data() / "Data" / "05.download" / "0.part";
  // Waits for real bytes, since an empty part would prove nothing about keeping it. Existence is
  // tested first because file_size throws on a missing file.
  for (int i = 0; i < 600 && !(fs::exists(part) && fs::file_size(part) > 0); ++i) app.step(1);
  ASSERT_TRUE(fs::exists(part) && fs::file_size(part) > 0);
  EXPECT_TRUE(app.active("Download_Dupge/DownloadCancel_Btn"));
  const Json cross = app.ok({{"cmd", "find"}, {"path", "DownloadCancel_Btn"}})["objects"][0]["rect"];
  // Index 2 of the rect is its width.
  EXPECT_GE(cross[2].get<double>(), 100) << "a cross a child's finger finds: " << cross.dump();

  app.tap("DownloadCancel_Btn");
  app.run_until_active(book("05") + "/Download_Btn", 60);
  EXPECT_FALSE(app.active("Download_Dupge"));
  EXPECT_FALSE(app.active(book("05") + "/Download_Bar"));
  EXPECT_TRUE(app.ok({{"cmd", "dialog"}})["dialog"].is_null()) << "a cancel shows no failure";
  // Gives a late clean-up time to act before the files are checked, so the part is known to
  // outlast the cancel.
  app.step(30);
  EXPECT_TRUE(fs::exists(part)) << "the part stays for a later resume";
  EXPECT_TRUE(fs::exists(part.string() + ".resume"));
  EXPECT_FALSE(fs::exists(data() / "Data" / "05" / "vemo_b_kor_game_05.bundle"));

  // The shelf is the child's again: another volume downloads.
  app.tap(book("04") + "/Download_Btn");
  app.run_until_active(book("04") + "/Play_Btn", 2400);
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
