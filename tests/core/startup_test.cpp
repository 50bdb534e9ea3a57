/*
 * Launches the start scene against a local HTTP server and checks which requests go out, what is
 * stored and where the app ends up. The usual path is a version request, a volume-list request and
 * then the intro; a newer version stops it at an update dialog that leads to quitting. A test puts
 * its replies into the shared ServiceReplies under the mutex, launches, and steps the app until a
 * scene, dialog or request appears. Server and preferences outlast a launch, so tests with several
 * launches count requests from a mark and can check that stored state survives.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/data_manager.hpp"
#include "engine/device/device.hpp"
#include "engine/store/store.hpp"
#include "tests/core/app_harness.hpp"
#include "tests/support/parental_gate_answer.hpp"

using test_support::AppHarness;
using test_support::ServiceReplies;

namespace {

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  engine::Config online(const std::string& service) {
    engine::Config c;
    c.service_url = service;
    return c;
  }
  // One launch: the start scene, then the intro (or the app quits).
  void launch(engine::Config config, ContentsPlayType play = ContentsPlayType::Main) {
    app.launch(std::move(config), [play](engine::SceneManager& scenes) {
      scenes.add("vemo_b_kor_Start", [play] { return test_support::start_scene_roots(play); });
      scenes.add("vemo_b_kor_Intro", [] { return test_support::marker_scene("vemo_b_kor_Intro"); });
      scenes.load("vemo_b_kor_Start");
    });
  }
  // Quitting ends the wait as well, so a start that quits fails at once instead of running to the
  // limit; the second scene check turns that into false.
  bool reach_intro() {
    return app.run_until([&] { return app.scene() == "vemo_b_kor_Intro" || engine::device::quit_requested(); }) &&
           app.scene() == "vemo_b_kor_Intro";
  }
  // Path and query of the requests so far, in order of arrival, over the whole test and not just
  // the last launch.
  std::vector<std::string> targets() {
    std::vector<std::string> out;
    for (const auto& r : server.requests()) out.push_back(r.target);
    return out;
  }
  // The update dialog, once it is shown.
  const engine::device::Dialog* wait_for_dialog() {
    // The result of the wait can be ignored: if it runs out, current_dialog() is null and the
    // caller checks for that.
    app.run_until([] { return engine::device::current_dialog() != nullptr; }, 5000);
    return engine::device::current_dialog();
  }
  std::string pref(const char* key) { return engine::store::preferences().get(key); }
  // Answers the shown parental gate rightly.
  void answer_gate() {
    const auto* gate = engine::device::current_dialog();
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->title, "보호자 확인");
    // Worked out before the first press, because the last one closes the question and its message
    // with it.
    const auto presses = test_support::parental_gate_presses(gate->message);
    ASSERT_FALSE(presses.empty()) << gate->message;
    for (const auto& press : presses) EXPECT_TRUE(engine::device::press_dialog_button(press)) << press;
  }

  // Declared before the server, whose routes read it, so it is built first and destroyed last. The
  // app comes last and is therefore gone before the server stops.
  ServiceReplies replies;
  test_support::LoopbackServer server{[this](httplib::Server& s) { test_support::add_service_routes(s, replies); }};
  AppHarness app;
};

// The request as it arrives for launches that leave the platform alone; the iOS test expects
// another appid.
const char* kVersionPath = "/service/version.aspx?appid=3225";
const char* kListPath = "/service/list_cdn.aspx?appid=3225";
// Asked for instead of kListPath when the version reply carries NoticeUse as the text "true".
const char* kAlterListPath = "/service/list.aspx?appid=3225";

// `inner` wrapped in `depth` arrays.
std::string nested(std::size_t depth, const std::string& inner = "") {
  // nested(2, "9") gives [[9]]. Without inner text the innermost array is empty, which is still
  // valid JSON.
  return std::string(depth, '[') + inner + std::string(depth, ']');
}
// These bodies are valid JSON, but deep enough to exhaust the stack of a parser that recurses
// without a limit. They are kept at namespace scope so that the c_str() pointers in the case
// tables stay valid.
const std::string kDeepNotice = R"({"Version":3,"NoticeUse":)" + nested(100000, "\"true\"") + "}";
const std::string kDeepVersion = R"({"Version":)" + nested(100000, "9") + "}";
const std::string kDeepList = R"([{"Url":)" + nested(100000) + R"(,"Path":"p/","ArticleNo":1,"FileSizeTotal":1}])";

// One version reply after which the start must carry on, with the list it has to ask for.
struct VersionCase {
  const char* name;
  int status;
  const char* body;
  const char* logged;  // a line the case must leave in the log ("" for none)
  const char* list_path;
};

TEST_F(StartupTest, VersionRepliesThatLeadToTheListAndTheIntro) {
  // The app's own version is 3, so 2, 3 and "3" are not newer, and neither is a value that cannot
  // be read as a number. The list switches only for the text "true" in lower case; a JSON true or
  // an object leaves it alone.
  const VersionCase cases[] = {
      {"server error", 500, "oops", "[Error] HTTP/1.1 500 Internal Server Error", kListPath},
      {"no body", 200, "", "www.text is Null", kListPath},
      {"not JSON", 200, "<html>", "", kListPath},
      {"JSON null", 200, "null", "", kListPath},
      {"empty object", 200, "{}", "", kListPath},
      {"Version null", 200, R"({"Version":null})", "", kListPath},
      {"same version", 200, R"({"Version":3})", "KEY_NOTICEVALUE is false", kListPath},
      {"same version as text", 200, R"({"Version":"3"})", "", kListPath},
      {"older version", 200, R"({"Version":2,"upDataURL":"market://x"})", "", kListPath},
      {"version not a number", 200, R"({"Version":"new"})", "", kListPath},
      {"not an object", 200, R"([4])", "version reply is not an object", kListPath},
      {"notice switches the list", 200, R"({"Version":3,"NoticeUse":"true"})", "KEY_NOTICEVALUE is true", kAlterListPath},
      {"notice needs lower case", 200, R"({"Version":3,"NoticeUse":"True"})", "KEY_NOTICEVALUE is false", kListPath},
      {"notice not a text", 200, R"({"Version":3,"NoticeUse":true})", "KEY_NOTICEVALUE is false", kListPath},
      {"notice an object", 200, R"({"Version":3,"NoticeUse":{"v":"true"}})", "KEY_NOTICEVALUE is false", kListPath},
      {"notice nested 100000 deep", 200, kDeepNotice.c_str(), "nests deeper than", kListPath},
      {"version nested 100000 deep", 200, kDeepVersion.c_str(), "nests deeper than", kListPath},
      {"version hugely negative", 200, R"({"Version":-1e300})", "KEY_NOTICEVALUE is false", kListPath},
      {"version an array", 200, R"({"Version":[4]})", "KEY_NOTICEVALUE is false", kListPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The server answers on threads of its own. The block ends before the launch so that the
      // mutex is free when the requests arrive.
      std::lock_guard lock(replies.mutex);
      replies.version_status = c.status;
      replies.version_body = c.body;
    }
    // The server keeps the requests of earlier rows, so this row's begin at this index.
    const std::size_t before = server.requests().size();
    launch(online(server.base()));
    ASSERT_TRUE(reach_intro());
    EXPECT_EQ(engine::device::current_dialog(), nullptr);
    EXPECT_TRUE(app.logged("인터넷됨"));
    EXPECT_TRUE(app.logged("ver: 3"));
    if (*c.logged) {
      EXPECT_TRUE(app.logged(c.logged)) << c.logged;
    }
    const auto all = targets();
    // Exactly two requests, version first and then the list. Fatal, because the next lines index
    // into them.
    ASSERT_EQ(all.size(), before + 2);
    EXPECT_EQ(all[before], kVersionPath);
    EXPECT_EQ(all[before + 1], c.list_path);
    EXPECT_TRUE(app.logged("ssss"));
  }
}

// One reply with a newer version and one way out of the dialog. opened holds the links that must
// have been handed to the device by then; it is empty when nothing may open.
struct UpdateCase {
  const char* name;
  const char* body;
  const char* press;  // button text, or nullptr to dismiss
  std::vector<std::string> opened;
};

TEST_F(StartupTest, NewerVersionShowsTheUpdateDialogAndEveryWayOutQuits) {
  // An empty, absent or non-text upDataURL falls back to the store link, while a file link opens
  // nothing and still quits. Huge versions must count as newer: 18446744073709551615 forced into a
  // signed 64-bit number would become -1 and look older than 3.
  const UpdateCase cases[] = {
      {"confirm, empty link", R"({"Version":4,"upDataURL":""})", "확인", {test_support::kAndroidStoreLink}},
      {"confirm, no link", R"({"Version":"4"})", "확인", {test_support::kAndroidStoreLink}},
      {"confirm, link from the reply", R"({"Version":5,"upDataURL":"market://details?id=next"})", "확인",
       {"market://details?id=next"}},
      {"confirm, refused link", R"({"Version":5,"upDataURL":"file:///etc/passwd"})", "확인", {}},
      {"quit button", R"({"Version":4})", "종료", {}},
      {"dismissed", R"({"Version":4})", nullptr, {}},
      {"version far beyond any number", R"({"Version":1e300,"upDataURL":["market://x"]})", "확인",
       {test_support::kAndroidStoreLink}},
      {"version beyond 64 bits", R"({"Version":18446744073709551615})", "종료", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(replies.mutex);
      replies.version_body = c.body;
    }
    const std::size_t before = server.requests().size();
    launch(online(server.base()));
    const auto* d = wait_for_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "토바린 한글 스마트 앱");
    EXPECT_EQ(d->message, "새로운 업데이트가 있습니다.\n 마켓으로 이동 합니다.");
    ASSERT_EQ(d->buttons.size(), 2u);
    EXPECT_EQ(d->buttons[0].text, "종료");
    EXPECT_EQ(d->buttons[1].text, "확인");
    // Waiting alone must not quit; the dialog stays until it is answered.
    app.step(30);
    EXPECT_FALSE(engine::device::quit_requested());
    if (c.press) {
      EXPECT_TRUE(engine::device::press_dialog_button(c.press));
    } else {
      EXPECT_TRUE(engine::device::dismiss_dialog());
    }
    if (c.press && std::string(c.press) == "확인") {
      // The store link waits for the parents' answer.
      EXPECT_FALSE(engine::device::quit_requested());
      EXPECT_TRUE(engine::device::opened_urls().empty());
      // The row with the refused link comes through here too, so the question is asked for that
      // link as well.
      answer_gate();
    }
    EXPECT_TRUE(engine::device::quit_requested());
    // The request to quit has to reach the runtime and not only the device layer.
    EXPECT_TRUE(app.runtime().quit_requested());
    EXPECT_EQ(engine::device::opened_urls(), c.opened);
    EXPECT_EQ(server.requests().size(), before + 1);  // the list is never asked for
    EXPECT_NE(app.scene(), "vemo_b_kor_Intro");
  }
}

// opened stands for both effects of a passed gate: the link is opened and the app quits.
struct StoreGateCase {
  const char* name;
  bool gate_on;
  const char* answer;  // "right", "wrong", "dismiss", "wait" (30 s without an answer) or "" (no question)
  bool opened;
};

TEST_F(StartupTest, TheStoreLinkOpensOnlyBehindTheParentalGate) {
  const StoreGateCase cases[] = {
      {"right answer", true, "right", true},
      {"wrong answer", true, "wrong", false},
      {"back key", true, "dismiss", false},
      {"no answer for 30 s", true, "wait", false},
      {"gate switched off", false, "", true},
  };
  {
    std::lock_guard lock(replies.mutex);
    // Set once for the whole table, so each launch below finds version 4 and shows the dialog.
    replies.version_body = R"({"Version":4})";
  }
  std::set<std::string> questions;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Config config = online(server.base());
    config.parental_gate = c.gate_on;
    launch(config);
    ASSERT_NE(wait_for_dialog(), nullptr);
    EXPECT_TRUE(engine::device::press_dialog_button("확인"));
    const std::string answer = c.answer;
    if (!answer.empty()) {
      const auto* gate = engine::device::current_dialog();
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ(gate->title, "보호자 확인");
      questions.insert(gate->message);
      // An empty list would mean that no question could be read from the text, and the loop below
      // would then press nothing.
      ASSERT_FALSE(test_support::parental_gate_presses(gate->message).empty()) << gate->message;
      EXPECT_FALSE(engine::device::quit_requested());
      if (answer == "right" || answer == "wrong") {
        for (const auto& press : test_support::parental_gate_presses(gate->message, answer == "right"))
          EXPECT_TRUE(engine::device::press_dialog_button(press)) << press;
      } else if (answer == "dismiss") {
        EXPECT_TRUE(engine::device::dismiss_dialog());
      } else {
        // At 60 steps a second, 1740 steps are 29 seconds, with the question still open. Another
        // 61 make 1801, just past the 1800 steps of 30 seconds.
        app.step(29 * 60);
        EXPECT_EQ(engine::device::current_dialog()->title, "보호자 확인");
        app.step(61);
      }
    }
    EXPECT_EQ(engine::device::quit_requested(), c.opened);
    EXPECT_EQ(engine::device::opened_urls().size(), c.opened ? 1u : 0u);
    if (!c.opened) {
      // Refused: the update dialog is back, still the only way on.
      const auto* d = engine::device::current_dialog();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->message, "새로운 업데이트가 있습니다.\n 마켓으로 이동 합니다.");
      // The dialog that came back still works, and leaving by this button opens no link.
      EXPECT_TRUE(engine::device::press_dialog_button("종료"));
      EXPECT_TRUE(engine::device::quit_requested());
      EXPECT_TRUE(engine::device::opened_urls().empty());
    }
  }
  // Four rows record a question. Two different ones are enough, as random questions may repeat.
  EXPECT_GT(questions.size(), 1u);  // a new question each time
}

TEST_F(StartupTest, VolumeListFillsTheArraysSizesAndStoredUse) {
  {
    std::lock_guard lock(replies.mutex);
    // Numbers come both as JSON numbers and as texts, and the two forms have to read alike.
    replies.list_body = R"([
      {"Url":"http://cdn.example/a/","Path":"01/","ArticleNo":5001,"FileSizeTotal":123456789},
      {"Url":"http://cdn.example/a/","Path":"02/","ArticleNo":"5002","FileSizeTotal":2000000},
      {"Url":"http://cdn.example/a/","Path":"03/","ArticleNo":5003,"FileSizeTotal":0},
      {"Url":"http://cdn.example/a/","Path":"04/","ArticleNo":5004,"FileSizeTotal":"1050000"},
      {"Url":"http://cdn.example/b/","Path":"05/","ArticleNo":5005,"FileSizeTotal":999}])";
  }
  launch(online(server.base()));
  ASSERT_TRUE(reach_intro());
  auto& dm = *DataManager::current;
  // One flag for each of the twelve volumes: the five listed are 1, the rest 0.
  EXPECT_EQ(pref("bookUse"), "[1,1,1,1,1,0,0,0,0,0,0,0]");
  EXPECT_EQ(dm.webFileAddress, "http://cdn.example/b/");  // the last entry's value
  EXPECT_EQ(dm.subPath[1], "02/");
  EXPECT_EQ(dm.subPath[5], "");
  EXPECT_EQ(dm.articleNo[1], 5002);
  EXPECT_EQ(dm.articleNo[5], 3767);  // not listed: the built-in number
  // Bytes are divided by 1,000,000 and shown with at most one decimal: 123456789 gives 123.5,
  // 2000000 gives 2 and 1050000, which is 1.05, gives 1.1. 999 bytes round to 0MB, while volumes
  // not listed stay empty.
  const std::vector<std::string> sizes = {"123.5MB", "2MB", "0MB", "1.1MB", "0MB", "", "", "", "", "", "", ""};
  EXPECT_EQ(dm.volumeString, sizes);
  EXPECT_TRUE(app.logged("webFileAddress : http://cdn.example/a/, i : 0, sub : 01/, FileSize : 123.5MB"));
  EXPECT_TRUE(app.logged("webFileAddress : http://cdn.example/a/, i : 2, sub : 03/, FileSize : 0MB"));
  EXPECT_TRUE(app.logged("bookUse : 111110000000"));
  EXPECT_TRUE(app.logged("bookVersion : 000000000000"));

  // A later, shorter list: volumes that drop out stay offered.
  {
    std::lock_guard lock(replies.mutex);
    replies.list_body = R"([{"Url":"http://cdn.example/c/","Path":"01/","ArticleNo":1,"FileSizeTotal":1}])";
  }
  launch(online(server.base()));
  ASSERT_TRUE(reach_intro());
  // The new list names one volume, but the four flags stored earlier stay at 1. The address does
  // follow the new list.
  EXPECT_EQ(pref("bookUse"), "[1,1,1,1,1,0,0,0,0,0,0,0]");
  EXPECT_EQ(DataManager::current->webFileAddress, "http://cdn.example/c/");
}

TEST_F(StartupTest, ListFailuresGoOnToTheIntroWithTheStoredState) {
  struct ListCase {
    const char* name;
    int status;
    const char* body;
    const char* logged;
  };
  // The deeply nested body is an array by its text, yet it is refused by the parser and so
  // reported like a reply that is no array.
  const ListCase cases[] = {
      {"server error", 503, "busy", "[Error] HTTP/1.1 503 Service Unavailable"},
      {"no body", 200, "", "www.text is Null"},
      {"not JSON", 200, "<html>", "volume list reply is not an array"},
      {"entry not an object", 200, "[1]", "entry 0 is not an object"},
      {"nested 100000 deep", 200, kDeepList.c_str(), "volume list reply is not an array"},
  };
  // First launch stores volumes 1 and 3 as offered.
  {
    std::lock_guard lock(replies.mutex);
    replies.list_body = R"([{"Url":"u/","Path":"p/","ArticleNo":1,"FileSizeTotal":1},{},
                            {"Url":"u/","Path":"p/","ArticleNo":3,"FileSizeTotal":3}])";
  }
  launch(online(server.base()));
  ASSERT_TRUE(reach_intro());
  // The empty object in second place still counts as an entry, so the flags begin 1,1,1. Fatal,
  // because the rows below compare with this state.
  ASSERT_EQ(pref("bookUse"), "[1,1,1,0,0,0,0,0,0,0,0,0]");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(replies.mutex);
      replies.list_status = c.status;
      replies.list_body = c.body;
    }
    launch(online(server.base()));
    ASSERT_TRUE(reach_intro());
    EXPECT_TRUE(app.logged(c.logged)) << c.logged;
    // After a failed list both the flags in memory and the stored text must equal what the first
    // launch saved, neither cleared nor half filled.
    EXPECT_EQ(DataManager::current->bookUseList, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pref("bookUse"), "[1,1,1,0,0,0,0,0,0,0,0,0]");
  }
}

TEST_F(StartupTest, ListFieldsThatAreNotTextsReadAsEmpty) {
  {
    std::lock_guard lock(replies.mutex);
    // Each field has the wrong type or an extreme value, but the entries themselves are objects
    // and are therefore not skipped.
    replies.list_body = R"([{"Url":{"a":[1,2]},"Path":["01/"],"ArticleNo":1e300,"FileSizeTotal":-1e300},
                            {"Url":"u/","Path":null,"ArticleNo":[7],"FileSizeTotal":{}}])";
  }
  launch(online(server.base()));
  ASSERT_TRUE(reach_intro());
  auto& dm = *DataManager::current;
  // An entry marks its volume as offered however unusable its fields are.
  EXPECT_EQ(pref("bookUse"), "[1,1,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(dm.webFileAddress, "u/");
  EXPECT_EQ(dm.subPath[0], "");
  EXPECT_EQ(dm.subPath[1], "");
  // 1e300 does not fit an int, and converting it directly would be undefined behaviour, so the
  // largest int is expected.
  EXPECT_EQ(dm.articleNo[0], std::numeric_limits<int>::max()) << "clamped";
  // A listed entry with an unreadable number gives 0; the built-in number stays only for volumes
  // that are not listed.
  EXPECT_EQ(dm.articleNo[1], 0);
  EXPECT_EQ(dm.volumeString[1], "0MB");
}

TEST_F(StartupTest, MoreThanTwelveEntriesFillTwelveVolumes) {
  std::string list = "[";
  // Puts a comma before each entry but the first, giving 14 entries for 12 volumes.
  for (int i = 0; i < 14; ++i) list += std::string(i ? "," : "") + R"({"Url":"u/","Path":"p/","ArticleNo":1,"FileSizeTotal":1})";
  {
    std::lock_guard lock(replies.mutex);
    replies.list_body = list + "]";
  }
  launch(online(server.base()));
  ASSERT_TRUE(reach_intro());
  // Entries 13 and 14 are dropped and logged; writing them would run past the twelve slots.
  EXPECT_EQ(pref("bookUse"), "[1,1,1,1,1,1,1,1,1,1,1,1]");
  EXPECT_TRUE(app.logged("only 12 volumes exist"));
}

TEST_F(StartupTest, OfflineStartSendsNothingAndOpensTheIntro) {
  engine::Config c = online(server.base());
  // The service address is valid and the server is up, so an empty request list shows that this
  // flag alone keeps the app from sending.
  c.offline = true;
  launch(c);
  ASSERT_TRUE(reach_intro());
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(app.logged("인터넷안됨"));
  EXPECT_TRUE(app.logged("bookDownLoad : 000000000000"));
  EXPECT_TRUE(app.logged("Load Scene: vemo_b_kor_Intro"));
}

TEST_F(StartupTest, ServicesThatNeverAnswerOrDoNotExistCannotHoldTheStart) {
  test_support::SilentListener silent;
  const std::string silent_base = silent.url("");
  const test_support::ClosedPort closed;
  const std::string nowhere = "http://127.0.0.1:" + std::to_string(closed.port());
  // A server that accepts but stays silent, a port where nobody listens, and no address at all.
  for (const std::string& service : {silent_base, nowhere, std::string()}) {
    SCOPED_TRACE(service);
    launch(online(service));
    ASSERT_TRUE(reach_intro());
    // One error for the version request and one for the list. The count is 2 again in each pass,
    // so it covers the current launch only.
    EXPECT_EQ(app.count_logged("[Error] "), 2u);
  }
}

TEST_F(StartupTest, IosBuildUsesItsAppIdAndStoreLink) {
  {
    std::lock_guard lock(replies.mutex);
    replies.version_body = R"({"Version":4})";
  }
  // The trailing slash must not be doubled: the request below still begins with a single one.
  engine::Config c = online(server.base() + "/");
  c.platform = "ios";
  launch(c);
  ASSERT_NE(wait_for_dialog(), nullptr);
  EXPECT_EQ(targets().back(), "/service/version.aspx?appid=2202");
  EXPECT_EQ(DataManager::current->CURRENT_PLATFORM(), "ios");
  engine::device::press_dialog_button("확인");
  answer_gate();
  // The reply names no link, so the platform's own store link is opened, again only after the
  // gate.
  EXPECT_EQ(engine::device::opened_urls(), std::vector<std::string>{test_support::kIosStoreLink});
}

}  // namespace

namespace {

TEST_F(StartupTest, PostRequestsAndErrorCallGoThroughTheHelper) {
  engine::Config c = online(server.base());
  launch(c);
  ASSERT_TRUE(reach_intro());
  auto& dm = *DataManager::current;
  // The callbacks write to these locals by reference, so the wait further down also covers
  // transfers still in flight.
  std::string body;
  int seen_id = 0;
  std::string parameter;
  // Fields go out in the order given, b before a, and the value is percent-encoded as UTF-8: 한
  // becomes %ED%95%9C.
  dm.ServerPostURL(server.url("/echo"), 7, {{"b", "2"}, {"a", "한"}},
                   [&](int id, const WWWResponse& www, const WWWParameters& p) {
                     seen_id = id;
                     body = www.text();
                     // any_cast needs the exact type, which is why the argument is passed as
                     // std::string("kept"); a bare literal would be stored as a pointer and the
                     // cast would throw.
                     parameter = std::any_cast<std::string>(p.at(0));
                   },
                   {std::string("kept")});
  // ServerPost takes no address and sends to postUrl, so this has to be set first.
  dm.postUrl = server.url("/echo");
  bool second = false;
  dm.ServerPost(8, {{"x", "y"}}, [&](int, const WWWResponse& www, const WWWParameters&) {
    // The echo puts the body last, after the method and content type, so comparing the end is
    // enough.
    second = www.text().ends_with("x=y");
  }, {});
  dm.ServerGetURL(server.url("/echo"), 9, nullptr, {});  // no callback: the reply is dropped
  // The GET has no callback to report its end, so the wait also asks that no transfer is left.
  ASSERT_TRUE(app.run_until([&] { return second && seen_id == 7 && !engine::net::transfers_in_flight(); }, 5000));
  EXPECT_EQ(body, "POST\napplication/x-www-form-urlencoded\nb=2&a=%ED%95%9C");
  EXPECT_EQ(parameter, "kept");

  const std::size_t before = server.requests().size();
  dm.ErrorCall(2);  // only the version id leads to the list request
  dm.ErrorCall(1);
  ASSERT_TRUE(app.run_until([&] { return server.requests().size() == before + 1; }, 5000));
  // A failed version request goes on to the list, so this is the one request that the two calls
  // produce.
  EXPECT_EQ(server.requests().back().target, kListPath);
}

}  // namespace
