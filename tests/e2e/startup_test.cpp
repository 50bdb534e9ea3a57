/*
 * Drives the app from its start through scripted commands and checks what the player and the
 * device see. One test serves it a newer version number and follows the update dialog to the store
 * link and the quit request, with and without the parental gate. The others start offline and look
 * at the shelf and at the quit popup.
 */
#include <fstream>

#include "app_driver.hpp"

namespace fs = std::filesystem;

namespace {

// A copy of the generated service whose version reply announces a newer app.
fs::path service_with_version(const fs::path& dir, int version) {
  // The copy does not overwrite, so a second call with the same dir throws on the first file
  // already there.
  const fs::path root = dir / "server";
  fs::copy(std::string(TOBARIN_BINARY_DIR) + "/content-server", root, fs::copy_options::recursive);
  for (const auto& app_id : fs::directory_iterator(root / "service"))
    std::ofstream(app_id.path() / "version.json")
        << R"({"Version": )" << version << R"(, "NoticeUse": "false", "upDataURL": ""})";
  return root;
}

// Polls once a step for at most 600 steps. A timeout is recorded as a non-fatal failure, so the
// caller still goes on to read the dialog.
void ok_until_dialog(App& app) {
  for (int i = 0; i < 600; ++i) {
    Json d = app.send({{"cmd", "dialog"}});
    if (d.value("ok", false) && !d["dialog"].is_null()) return;
    app.step(1);
  }
  ADD_FAILURE() << "no dialog";
}

TEST_F(E2E, UpdateAvailableSendsToTheStoreAndQuits) {
  LocalService service(dir, service_with_version(dir, 4));
  for (const bool kiosk : {false, true}) {
    SCOPED_TRACE(kiosk ? "--no-parental-gate" : "parental gate");
    std::vector<std::string> args{"--service-url", service.url()};
    if (kiosk) args.push_back("--no-parental-gate");
    App app(data(), args);
    ok_until_dialog(app);
    Json d = app.ok({{"cmd", "dialog"}});
    EXPECT_EQ(d["dialog"]["title"], "토바린 한글 스마트 앱");
    EXPECT_NE(d["dialog"]["message"].get<std::string>().find("새로운 업데이트가 있습니다."), std::string::npos);
    EXPECT_EQ(d["dialog"]["buttons"], Json::array({"종료", "확인"}));
    app.ok({{"cmd", "dialog_press"}, {"button", "확인"}});
    app.step(2);
    // With the gate on, pressing the button must open nothing until the gate is answered. The
    // kiosk run skips this and must already have its link.
    if (!kiosk) {
      EXPECT_TRUE(app.ok({{"cmd", "device"}})["opened_urls"].empty()) << "the store waits for the parents";
      app.answer_parental_gate();
      app.step(2);
    }
    Json device = app.ok({{"cmd", "device"}});
    ASSERT_EQ(device["opened_urls"].size(), 1u);
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(device["opened_urls"][0].get<std::string>().rfind("market://", 0), 0u) << device.dump();
    EXPECT_TRUE(device["quit_requested"].get<bool>());
  }
}

TEST_F(E2E, OfflineFirstLaunchOffersOnlyTheSample) {
  App app(data(), {"--offline"});
  app.to_shelf();
  EXPECT_TRUE(app.active("Page_0/Items/Book_01/Play_Btn"));
  EXPECT_TRUE(app.active("Page_0/Items/Book_05/Dim_Img"));
  EXPECT_FALSE(app.active("Page_0/Items/Book_05/Download_Btn"));
  EXPECT_EQ(app.quit(), 0);
}

// No closes the popup and leaves the app running, which is what lets the same run open it again by
// the other way and answer Yes.
TEST_F(E2E, QuitPopupFromTheBackKeyAndFromTheCloseButton) {
  App app(data(), {"--offline"});
  app.to_shelf();
  app.ok({{"cmd", "key"}, {"key", "escape"}});
  app.run_until_active("BackCanvas", 10);
  app.tap("No_Btn");
  app.step(2);
  EXPECT_FALSE(app.active("BackCanvas"));
  app.tap("Close_Btn");
  app.run_until_active("BackCanvas", 10);
  app.tap("Yes_Btn");
  app.step(2);
  EXPECT_TRUE(app.ok({{"cmd", "device"}})["quit_requested"].get<bool>());
}

}  // namespace
