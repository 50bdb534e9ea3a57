/*
 * Runs the store and device modules headlessly and checks dialogs, toasts, network state, address
 * opening, quitting and permissions. Each test calls start() first, since SetUp only prepares the
 * configuration and an empty path for the data folder. Most requests go through send(), which
 * takes the automation server's JSON route, while other checks call the device functions directly.
 * Time moves only when step() runs frames, so toasts and permission answers depend on it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/automation/server.hpp"
#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/device/device.hpp"
#include "engine/store/store.hpp"

namespace device = engine::device;
using engine::Json;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep the folder apart from those of other tests, including ones
    // running at the same time in another process.
    dir = std::filesystem::temp_directory_path() /
          ("tobarin_device_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left this folder behind, and its preferences would leak
    // into the test.
    std::filesystem::remove_all(dir);
    engine::Config c;
    c.headless = true;
    c.data_dir = dir.string();
    c.screen_width = 1080;
    c.screen_height = 1920;
    engine::config() = c;
  }
  // Sets the policy before the modules are built, as they get the configuration at construction.
  // May be called again within a test to restart them under another policy.
  void start(const std::string& permissions = "grant", bool offline = false) {
    engine::config().permissions = permissions;
    engine::config().offline = offline;
    // Assigning the new scope directly would build it while the old one still held the modules.
    // Resetting first makes them really stop and start again.
    modules_.reset();
    modules_ = std::make_unique<engine::ModuleScope>(
        runtime, engine::config(), std::initializer_list<engine::Module>{engine::Module::store, engine::Module::device});
  }
  void TearDown() override {
    // The modules stop before their data folder is removed, so nothing they write on the way out
    // is left behind.
    modules_.reset();
    std::filesystem::remove_all(dir);
  }
  // Serializes the request and parses the reply, so a test sees just what a client of the line
  // protocol would see.
  Json send(const Json& request) { return Json::parse(engine::automation::handle_line(runtime, request.dump())); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.step(engine::kFixedStep);
  }

  std::filesystem::path dir;
  engine::Runtime runtime;
  // Declared after runtime and therefore destroyed before it, as the modules work on that runtime.
  std::unique_ptr<engine::ModuleScope> modules_;
};

TEST_F(DeviceTest, DialogIsSeenAndPressedThroughAutomation) {
  start();
  EXPECT_EQ(send({{"cmd", "dialog"}})["dialog"], nullptr);
  std::vector<std::string> ran;
  device::show_dialog({"토바린 한글 스마트 앱",
                       "새로운 업데이트가 있습니다.\n 마켓으로 이동 합니다.",
                       {{"종료", [&] { ran.push_back("종료"); }}, {"확인", [&] { ran.push_back("확인"); }}},
                       [&] { ran.push_back("dismiss"); }});
  Json shown = send({{"cmd", "dialog"}})["dialog"];
  EXPECT_EQ(shown["kind"], "dialog");
  EXPECT_EQ(shown["title"], "토바린 한글 스마트 앱");
  EXPECT_EQ(shown["message"], "새로운 업데이트가 있습니다.\n 마켓으로 이동 합니다.");
  EXPECT_EQ(shown["buttons"], Json::array({"종료", "확인"}));

  // A label that is not on the dialog fails with an error naming it. No action runs and the dialog
  // stays open, which the successful press below relies on.
  Json missing = send({{"cmd", "dialog_press"}, {"button", "취소"}});
  EXPECT_FALSE(missing["ok"]);
  EXPECT_NE(missing["error"].get<std::string>().find("취소"), std::string::npos);
  EXPECT_TRUE(ran.empty());

  EXPECT_TRUE(send({{"cmd", "dialog_press"}, {"button", "확인"}})["ok"]);
  // Pressing a button runs its own action alone: neither the other button nor the dismiss action
  // adds an entry.
  EXPECT_EQ(ran, std::vector<std::string>{"확인"});
  EXPECT_EQ(send({{"cmd", "dialog"}})["dialog"], nullptr);
  EXPECT_FALSE(send({{"cmd", "dialog_press"}, {"button", "확인"}})["ok"]);
}

TEST_F(DeviceTest, NewestDialogIsOnTopAndDismissRunsItsAction) {
  start();
  int dismissed = 0;
  // Button and dismiss actions may be null.
  device::show_dialog({"first", "a", {{"ok", nullptr}}, nullptr});
  const auto second = device::show_dialog({"second", "b", {}, [&] { ++dismissed; }});
  EXPECT_EQ(device::current_dialog()->title, "second");
  // Dismissing takes the top dialog only, so the first one comes back into view.
  EXPECT_TRUE(send({{"cmd", "dialog_press"}, {"dismiss", true}})["ok"]);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(device::current_dialog()->title, "first");
  device::close_dialog(second);  // already gone: nothing happens
  EXPECT_EQ(device::current_dialog()->title, "first");
}

TEST_F(DeviceTest, ToastShowsForItsTimeUnderTheDialogReply) {
  start();
  device::show_toast("다운로드에 실패했습니다.");
  Json shown = send({{"cmd", "dialog"}})["dialog"];
  EXPECT_EQ(shown["kind"], "toast");
  EXPECT_EQ(shown["message"], "다운로드에 실패했습니다.");
  step(110);  // 1.83 s of virtual time
  EXPECT_NE(send({{"cmd", "dialog"}})["dialog"], nullptr);
  // That makes 125 frames, about 2.08 s, so the toast has to end somewhere between 1.83 s and 2.08
  // s.
  step(15);
  EXPECT_EQ(send({{"cmd", "dialog"}})["dialog"], nullptr);
}

TEST_F(DeviceTest, NetworkFollowsOfflineAndSetNetwork) {
  start("grant", true);
  EXPECT_FALSE(device::is_reachable());
  EXPECT_TRUE(send({{"cmd", "set_network"}, {"reachable", true}})["ok"]);
  EXPECT_TRUE(device::is_reachable());
  // A value that is not a boolean and a missing value are both refused, and the state set before
  // stays as it was.
  EXPECT_FALSE(send({{"cmd", "set_network"}, {"reachable", "yes"}})["ok"]);
  EXPECT_FALSE(send({{"cmd", "set_network"}})["ok"]);
  EXPECT_TRUE(device::is_reachable());
}

TEST_F(DeviceTest, OnlyWebAndStoreAddressesAreOpenedAndRecorded) {
  start();
  // An accepted scheme is not enough: the https entry with shell characters and a line break is
  // refused as well. Text without a scheme and empty text fail too.
  const std::pair<const char*, bool> urls[] = {
      {"market://details?id=com.example.app", true},
      {"https://apps.example.com/app/id1", true},
      {"itms-apps://itunes.example.com/app/id1", true},
      {"http://127.0.0.1:8080/page", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://x/$(reboot)\n", false},
      {"-e /bin/sh", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const auto& [url, ok] : urls) {
    EXPECT_EQ(device::open_url(url), ok) << url;
    if (ok) expected.push_back(url);
  }
  Json reply = send({{"cmd", "device"}});
  // Compares the whole list, so a refused address must not be recorded and the accepted ones keep
  // their order.
  EXPECT_EQ(reply["opened_urls"], Json(expected));
  EXPECT_EQ(reply["quit_requested"], false);
  // Follows from the 1080 by 1920 screen set in SetUp, which is taller than it is wide.
  EXPECT_EQ(reply["screen"]["orientation"], "Portrait");
}

TEST_F(DeviceTest, QuitFlushesPreferencesAndIsReported) {
  start();
  engine::store::preferences().set("IsMute", "True");
  device::quit();
  EXPECT_TRUE(runtime.quit_requested());
  EXPECT_TRUE(send({{"cmd", "device"}})["quit_requested"]);
  // A second store reads the file from disk while the module is still running, so the value can
  // only be there if quit() wrote it out.
  EXPECT_EQ(engine::store::PreferenceStore(dir / engine::store::kPreferencesFile).get("IsMute"), "True");
}

struct PermissionCase {
  const char* policy;
  // Decides the outcome of deny-forever: with the third handler it is called, without it the
  // answer falls back to denied.
  bool with_forever_handler;
  bool has;
  const char* answer;
};

TEST_F(DeviceTest, PermissionAnswersFollowThePolicyInALaterFrame) {
  const PermissionCase cases[] = {
      {"grant", true, true, "granted"},
      {"deny", true, false, "denied"},
      {"deny-forever", true, false, "denied_forever"},
      {"deny-forever", false, false, "denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.policy) + (c.with_forever_handler ? " with" : " without") + " third handler");
    // Restarting the modules for each case also empties the list of requests, which is why exactly
    // one name is expected below.
    start(c.policy);
    const std::string name = "android.permission.WRITE_EXTERNAL_STORAGE";
    EXPECT_EQ(device::has_permission(name), c.has);
    std::string answer;
    device::PermissionCallbacks cb;
    cb.granted = [&](const std::string&) { answer = "granted"; };
    cb.denied = [&](const std::string&) { answer = "denied"; };
    if (c.with_forever_handler) cb.denied_forever = [&](const std::string&) { answer = "denied_forever"; };
    device::request_permission(name, cb);
    // The answer must not arrive inside the request call itself. It comes with the next frame, as
    // the caller may still be setting up its state.
    EXPECT_EQ(answer, "");
    step();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(device::permission_requests(), std::vector<std::string>{name});
    modules_.reset();
  }
}

}  // namespace
