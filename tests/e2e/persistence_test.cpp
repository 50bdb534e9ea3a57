/*
 * Starts the real app against a local service and checks what its data directory carries from one
 * launch to the next: a downloaded volume, the mute switch, the offered volumes, and the state
 * after a failed download. In these restart tests the first App sits in its own block, so it has
 * quit and is destroyed before the second opens the same data(). The delete test needs one launch
 * only and compares the shelf with the files on disk.
 */
#include "app_driver.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kBook5 = "Page_0/Items/Book_05";

TEST_F(E2E, SecondLaunchKeepsDownloadsAndMute) {
  LocalService service(dir);
  {
    App app(data(), {"--service-url", service.url()});
    app.to_shelf();
    app.download_volume_5();
    app.tap("Sound_Toggle/On");
    app.run_until_active("Sound_Toggle/Off", 10);
    EXPECT_EQ(app.quit(), 0);
  }
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  EXPECT_TRUE(app.active(kBook5 + "/Play_Btn"));
  EXPECT_TRUE(app.active("Sound_Toggle/Off"));
  // Both faces of the toggle are checked, since a stored mute that merely added the Off face would
  // leave the two showing together.
  EXPECT_FALSE(app.active("Sound_Toggle/On"));
  EXPECT_EQ(app.quit(), 0);
}

TEST_F(E2E, AFailingListKeepsTheStoredVolumes) {
  {
    LocalService service(dir);
    App app(data(), {"--service-url", service.url()});
    app.to_shelf();
    EXPECT_TRUE(app.active(kBook5 + "/Download_Btn"));
    EXPECT_EQ(app.quit(), 0);
  }
  // This launch gets status 500 for the list, so the offer of volume 5 is checked without a fresh
  // list from the service.
  LocalService failing(dir, LocalService::default_root(), {"--fail", "/service/list=500"});
  App app(data(), {"--service-url", failing.url()});
  app.to_shelf();
  EXPECT_TRUE(app.active(kBook5 + "/Download_Btn")) << "volume 5 stays offered";
  EXPECT_EQ(app.quit(), 0);
}

TEST_F(E2E, AFailedDownloadShowsTheToastAndTheNextOneSucceeds) {
  {
    LocalService service(dir, LocalService::default_root(), {"--fail", "/content/05/vemo=503"});
    App app(data(), {"--service-url", service.url()});
    app.to_shelf();
    app.tap(kBook5 + "/Download_Btn");
    bool toast = false;
    // Looks before each step and stops stepping once the text is found, so a message that is up
    // for a few frames only is not passed over. The whole reply is searched, wherever in it the
    // text stands.
    for (int i = 0; i < 600 && !toast; ++i) {
      toast = app.ok({{"cmd", "dialog"}}).dump().find("다운로드에 실패하였습니다") != std::string::npos;
      if (!toast) app.step(1);
    }
    EXPECT_TRUE(toast);
    app.run_until_active(kBook5 + "/Download_Btn", 600);
    EXPECT_FALSE(fs::exists(data() / "Data" / "05" / "vemo_b_kor_game_05.bundle"));
    EXPECT_EQ(app.quit(), 0);
  }
  LocalService service(dir);
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  app.download_volume_5();
  EXPECT_TRUE(fs::exists(data() / "Data" / "05" / "vemo_b_kor_game_05.bundle"));
  EXPECT_EQ(app.quit(), 0);
}

TEST_F(E2E, DeleteModeRemovesADownloadedVolume) {
  LocalService service(dir);
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  app.download_volume_5();
  app.tap("Page_0/Trash_Btn");
  app.step(2);
  // Two frames have passed since the tap, so a delete button that ignored the question would have
  // had time to show.
  EXPECT_FALSE(app.active(kBook5 + "/X_Btn")) << "delete mode waits for the parents' answer";
  app.answer_parental_gate();
  app.run_until_active(kBook5 + "/X_Btn", 10);
  EXPECT_FALSE(app.active("Page_0/Items/Book_01/Play_Btn")) << "the sample is not deletable";
  app.tap(kBook5 + "/X_Btn");
  app.run_until_active(kBook5 + "/Download_Btn", 60);
  // The volume's whole directory must go, not just the bundle inside it.
  EXPECT_FALSE(fs::exists(data() / "Data" / "05"));
  EXPECT_TRUE(app.active("Page_0/Items/Book_01/Play_Btn"));
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
