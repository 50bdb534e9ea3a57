/*
 * Follows one volume from first start to offline use, in two runs of the app that share one data
 * folder. The first run downloads the volume from the local service and quits; the second gets
 * --offline and no service address, so the volume it opens can come only from what the first run
 * stored.
 */
#include "app_driver.hpp"

namespace {

const char* kBook5 = "Page_0/Items/Book_05";

// Start, skip the intro, home, shelf, tabs, download volume 5, play it, back to the shelf;
// then the same volume offline: the failure toast, and the installed package still opens.
TEST_F(E2E, DownloadPlayAndOfflineReplay) {
  LocalService service(dir);
  // rfind with position 0 tests for a prefix: it returns 0 only if the address begins with this
  // text.
  ASSERT_EQ(service.url().rfind("http://127.0.0.1:", 0), 0u) << service.url();
  {
    App app(data(), {"--service-url", service.url()});
    app.run_until_scene("vemo_b_kor_Intro");
    app.step(30);
    app.tap("Touch");
    app.run_until_scene("vemo_b_kor_Home");
    app.step(10);
    app.tap("Shelf_Btn");
    app.run_until_scene("vemo_b_kor_Main");
    app.step(20);

    app.tap("Tab_1");
    app.run_until_active("Page_1");
    EXPECT_FALSE(app.active("Page_0"));
    app.tap("Tab_0");
    app.run_until_active("Page_0");

    EXPECT_TRUE(app.active(std::string(kBook5) + "/Download_Btn"));
    app.tap(std::string(kBook5) + "/Download_Btn");
    // The download popup has to appear first; otherwise its absence after the download would prove
    // nothing.
    app.run_until_active("Download_Dupge", 120);
    app.run_until_active(std::string(kBook5) + "/Play_Btn", 2400);
    EXPECT_FALSE(app.active("Download_Dupge"));
    EXPECT_FALSE(app.active(std::string(kBook5) + "/Download_Bar"));

    app.tap(std::string(kBook5) + "/Play_Btn");
    app.run_until_scene("vemo_b_kor_Contaner");
    app.run_until_active("vemo_b_kor_game_05");
    app.step(30);
    app.tap("Back_Btn");
    app.run_until_scene("vemo_b_kor_Main");
    EXPECT_EQ(app.quit(), 0);
  }
  {
    App app(data(), {"--offline"});
    app.run_until_scene("vemo_b_kor_Intro");
    app.step(30);
    app.tap("Touch");
    app.run_until_scene("vemo_b_kor_Home");
    app.step(10);
    app.tap("Shelf_Btn");
    app.run_until_scene("vemo_b_kor_Main");
    app.step(20);
    EXPECT_TRUE(app.active(std::string(kBook5) + "/Play_Btn"));  // kept from the first run
    app.tap(std::string(kBook5) + "/Play_Btn");
    app.step(30);
    // The toast is read before waiting for the game's scene, as it is a notice that does not stop
    // the volume from opening.
    Json toast = app.ok({{"cmd", "dialog"}});
    EXPECT_EQ(toast["dialog"]["kind"], "toast") << toast.dump();
    EXPECT_NE(toast.dump().find("네트워크에 연결되어 있지 않습니다"), std::string::npos) << toast.dump();
    app.run_until_scene("vemo_b_kor_Contaner");
    app.run_until_active("vemo_b_kor_game_05");
    EXPECT_EQ(app.quit(), 0);
  }
}

}  // namespace
