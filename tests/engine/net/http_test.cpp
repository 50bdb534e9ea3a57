/*
 * Runs the HTTP client against servers on the loopback address, so that replies, faults and
 * silences are under the test's control. A call such as get or download returns a shared request
 * at once, and its outcome shows only as the test thread calls client.poll(), mostly through
 * finish(), which gives up after a bounded number of rounds. The first fixture covers texts,
 * failures and cancelling; the one derived from it adds a temporary directory for downloads, for
 * downloads queued behind others and for follow-ups. The TLS test starts an HTTPS server of its
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/net/http.hpp"
#include "tests/engine/net/client_steps.hpp"
#include "tests/engine/net/loopback_server.hpp"

namespace net = engine::net;
using test_support::LoopbackServer;

namespace {

using test_support::finish;
using test_support::quick_settings;
using test_support::read_file;

class HttpTest : public ::testing::Test {
 protected:
  LoopbackServer server{[](httplib::Server& s) {
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("안녕 hello", "text/plain"); });
    s.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      // The length is given because the content starts with a zero byte; without it the string
      // would end there and be empty.
      res.set_content(std::string("\0\1\2\xff", 4), "application/octet-stream");
    });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
  }};
  // Declared after the server so that it is destroyed first, ending its transfers while the server
  // still exists.
  net::Client client{quick_settings()};
};

TEST_F(HttpTest, GetDeliversTextBytesAndStatusOnlyThroughPoll) {
  auto r = client.get(server.url("/hello"));
  // Holds even if the reply has already arrived, because nothing has polled yet.
  EXPECT_FALSE(r->is_done());
  EXPECT_EQ(client.in_flight(), 1u);
  finish(client, r);
  EXPECT_EQ(r->error(), "");
  EXPECT_FALSE(r->failed());
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), "안녕 hello");
  // Both sizes count bytes: two Hangul letters of three bytes each, a blank and five letters make
  // 12.
  EXPECT_EQ(r->bytes().size(), r->text().size());
  EXPECT_FLOAT_EQ(r->progress(), 1.0f);
  EXPECT_EQ(client.in_flight(), 0u);

  auto b = client.get(server.url("/binary"));
  finish(client, b);
  ASSERT_EQ(b->bytes().size(), 4u);
  EXPECT_EQ(b->bytes()[0], 0u);
  // Holds only if the bytes are unsigned; a signed 0xff would widen to a different number.
  EXPECT_EQ(b->bytes()[3], 0xffu);
}

TEST_F(HttpTest, OneRedirectIsFollowed) {
  auto r = client.get(server.url("/moved"));
  finish(client, r);
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->text(), "안녕 hello");
}

TEST_F(HttpTest, FormPostSendsEncodedFieldsInOrder) {
  // The fields are deliberately not in alphabetical order, so sorting them would fail the test.
  // The & and = inside a value must be escaped, or the receiver would see an extra field.
  auto r = client.post_form(server.url("/echo"), {{"zeta", "1"}, {"alpha", "a b&c=d"}, {"이름", "토바린"}});
  finish(client, r);
  ASSERT_EQ(r->error(), "");
  // The echoed reply is the method, the content type and the body, one to a line.
  EXPECT_EQ(r->text(),
            "POST\napplication/x-www-form-urlencoded\n"
            "zeta=1&alpha=a%20b%26c%3Dd&%EC%9D%B4%EB%A6%84=%ED%86%A0%EB%B0%94%EB%A6%B0");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "POST");
}

struct FailureCase {
  const char* name;
  std::string url;
  // A fragment to look for in the error, so the rest of the wording is free. "onnect" lacks its
  // first letter in order to match with a capital or a small one.
  const char* error_part;
};

TEST_F(HttpTest, FailuresEndWithAnErrorText) {
  test_support::SilentListener silent;
  const test_support::ClosedPort closed;
  const std::string nobody = "http://127.0.0.1:" + std::to_string(closed.port()) + "/";
  // With quick_settings() the limits met here are small: 1000 bytes of text, 3 redirects, and 1
  // second of stalling. The reply of 5000 bytes is therefore over the cap.
  const FailureCase cases[] = {
      {"server error", server.url("/fault/status/500"), "500"},
      {"not found", server.url("/fault/status/404"), "404"},
      {"redirect loop", server.url("/fault/loop"), "redirects"},
      {"redirect to ftp", server.url("/fault/ftp"), "ftp"},
      {"reply over the cap", server.url("/fault/huge?bytes=5000"), "larger than 1000"},
      {"headers then silence", server.url("/fault/stall"), "too slow"},
      {"no reply at all", server.url("/fault/mute"), "too slow"},
      {"peer never reads", silent.url("/x"), "too slow"},
      {"nobody listening", nobody, "onnect"},
      {"ftp address", "ftp://127.0.0.1/file", "only http and https"},
      {"file address", "file:///etc/passwd", "only http and https"},
      {"no address", "", "only http and https"},
  };
  std::vector<std::shared_ptr<net::Request>> running;
  // All requests are started before the first is waited for, so the slow cases can run out their
  // time side by side instead of one after another.
  for (const auto& c : cases) running.push_back(client.get(c.url));
  for (std::size_t i = 0; i < running.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    finish(client, running[i]);
    EXPECT_TRUE(running[i]->failed());
    EXPECT_NE(running[i]->error().find(cases[i].error_part), std::string::npos) << running[i]->error();
  }
  EXPECT_EQ(client.in_flight(), 0u);
}

TEST_F(HttpTest, CancelEndsAStalledRequest) {
  auto r = client.get(server.url("/fault/mute"));
  client.poll();
  r->cancel();
  finish(client, r);
  // Left alone, this request would end as "too slow", so the text shows that the cancel and not
  // the stall limit ended it.
  EXPECT_EQ(r->error(), "cancelled");
}

TEST_F(HttpTest, ClientShutdownEndsTransfersInFlight) {
  // Uses the default settings and not quick_settings(), so the one-second stall limit is not there
  // to end the transfer for the client.
  auto c = std::make_unique<net::Client>(net::Settings{});
  auto r = c->get(server.url("/fault/mute"));
  c.reset();  // must not hang on the silent peer
  // The request is shared and outlives its client. It stays not done because no poll delivered an
  // end.
  EXPECT_FALSE(r->is_done());
}

// Adds a directory, empty at the start of each test, to the server and client of HttpTest. Its
// name holds the process id and the test's name, so tests running side by side do not meet.
class DownloadTest : public HttpTest {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("tobarin_net_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(DownloadTest, BodyIsStreamedIntoTheFileWithProgressAndNoSizeCap) {
  const auto file = dir / "package.bundle";
  const std::size_t size = 3 * 1024 * 1024;  // far over the text cap
  auto r = client.download(server.url("/fault/huge?bytes=" + std::to_string(size)), file);
  float last = 0;
  bool monotonic = true;
  for (int i = 0; i < 60 * 200 && !r->is_done(); ++i) {
    client.poll();
    // Progress may stand still between two polls but must never fall.
    if (r->progress() < last) monotonic = false;
    last = r->progress();
    // Shorter than the pause in finish(), in order to see more of the values progress passes
    // through.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(r->is_done());
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->bytes_received(), size);
  // The expected size is a signed number, so the cast keeps the comparison between equal types.
  EXPECT_EQ(r->bytes_expected(), static_cast<std::int64_t>(size));
  // A download's body goes to its file and is not kept in memory as well.
  EXPECT_TRUE(r->text().empty());
  EXPECT_EQ(std::filesystem::file_size(file), size);
  // The ".part" name beside the target is for the unfinished body and must be gone once the
  // download has ended.
  EXPECT_FALSE(std::filesystem::exists(dir / "package.bundle.part"));
}

TEST_F(DownloadTest, FailedDownloadLeavesThePreviousFileAndNoPart) {
  const auto file = dir / "AssetBundleInfo.txt";
  std::ofstream(file) << "old";
  // The two fail at different moments: one on its status, the other after its headers have come
  // and the body is awaited.
  const char* paths[] = {"/fault/status/500", "/fault/stall"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    auto r = client.download(server.url(path), file);
    finish(client, r);
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(read_file(file), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "AssetBundleInfo.txt.part"));
  }
}

TEST_F(DownloadTest, UnwritableTargetIsAnError) {
  // The server would answer well, so the error can only come from the file. A plain download does
  // not create the missing folder, whereas the follow-up into "sub" further down has its folder
  // made.
  auto r = client.download(server.url("/hello"), dir / "missing-folder" / "file.txt");
  finish(client, r);
  EXPECT_NE(r->error().find("cannot write"), std::string::npos) << r->error();
}

TEST(UrlHelpers, EncodingAndSchemes) {
  // The letters and - _ . ~ pass unchanged, while the blank, the slash and the plus become %20,
  // %2F and %2B.
  EXPECT_EQ(net::url_encode("a-b_c.d~e f/+"), "a-b_c.d~e%20f%2F%2B");
  EXPECT_EQ(net::encode_form({}), "");
  const std::pair<const char*, bool> urls[] = {
      {"http://a", true},   {"HTTPS://a/b", true}, {"http://", false},
      {"ftp://a", false},   {"market://details?id=x", false}, {"javascript:alert(1)", false},
  };
  for (const auto& [u, ok] : urls) EXPECT_EQ(net::is_http_url(u), ok) << u;
}

}  // namespace

namespace {

// A loopback HTTPS server with a self-signed certificate: the client must refuse it.
TEST(HttpTls, UntrustedCertificateIsRefused) {
  const auto dir = std::filesystem::temp_directory_path() / ("tobarin_tls_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto cert = dir / "cert.pem", key = dir / "key.pem";
  const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                          "subjectAltName=IP:127.0.0.1 -keyout " + key.string() + " -out " + cert.string() +
                          " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("body", "text/plain"); });
  // Binding before the thread starts makes the port known here. The wait that follows keeps the
  // request from being sent before the server runs.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  net::Client client(quick_settings());
  auto r = client.get("https://127.0.0.1:" + std::to_string(port) + "/secret");
  finish(client, r);
  EXPECT_TRUE(r->failed());
  EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
  EXPECT_TRUE(r->text().empty());

  // Makes listen_after_bind() return; without it the join would block for ever.
  server.stop();
  thread.join();
  std::filesystem::remove_all(dir);
}

}  // namespace

// A download queued after another starts only once that one has ended well; it fails with it,
// and a cancel ends it while it waits.
TEST_F(DownloadTest, ADownloadQueuedAfterAnotherFollowsItsOutcome) {
  struct Case {
    const char* first;
    bool cancel_waiting;
    const char* second_error;
  };
  // The first download ends well, fails, or stalls, in that order. Only the stalled one leaves
  // time to cancel the second while it waits.
  for (const Case c : {Case{"/fault/huge?bytes=2000000", false, ""}, Case{"/fault/status/500", false, "the transfer before it failed"},
                       Case{"/fault/stall", true, "cancelled"}}) {
    SCOPED_TRACE(c.first);
    // A second.txt left by the first case would make the later ones, which expect no such file,
    // fail.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto first = client.download(server.url(c.first), dir / "first.bin");
    auto second = client.download(server.url("/hello"), dir / "second.txt", first.get());
    if (c.cancel_waiting) {
      second->cancel();
      finish(client, second);
      EXPECT_FALSE(first->is_done()) << "the waiting one ends at once";
      // Saves waiting for the stall limit; the loop below needs both requests to be done.
      first->cancel();
    }
    bool in_order = true;
    for (int i = 0; i < 60 * 200 && !(first->is_done() && second->is_done()); ++i) {
      client.poll();
      // Both turning up done in the same poll is accepted, since the order within one poll cannot
      // be seen from here.
      if (second->is_done() && !first->is_done()) in_order = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(first->is_done() && second->is_done());
    // After a cancel the waiting download ends before the first one by design, so the order means
    // nothing there.
    if (!c.cancel_waiting) {
      EXPECT_TRUE(in_order);
    }
    EXPECT_EQ(second->error(), c.second_error);
    EXPECT_EQ(std::filesystem::exists(dir / "second.txt"), std::string(c.second_error).empty());
    if (std::string(c.second_error).empty()) {
      EXPECT_EQ(read_file(dir / "second.txt"), "안녕 hello");
    }
  }
}

// A request's follow-ups run on the worker once it has come back: the downloads they name
// start there, one behind the other, and show up as the request's follow_ups().
TEST_F(DownloadTest, FollowUpsStartDownloadsOnTheWorkerOneAfterTheOther) {
  struct Case {
    const char* address;
    bool comes_back;  // the follow-ups run (any HTTP status)
    long status;
  };
  for (const Case c : {Case{"/hello", true, 200}, Case{"/fault/status/404", true, 404},
                       Case{"http://127.0.0.1:9/closed", false, 0}}) {
    SCOPED_TRACE(c.address);
    std::filesystem::remove_all(dir);
    // Shared with the callback, which runs on the worker and fills it in. It is read only after
    // finish(), and a status still at -1 means the callback was never called.
    auto seen = std::make_shared<std::pair<long, std::string>>(-1, "");
    // A path is completed with the server's address, while a full address, as in the transport
    // error case, is used as it is.
    const std::string url = std::string(c.address).starts_with("http") ? c.address : server.url(c.address);
    auto get = client.get(url, [seen, this](long status, const std::string& body) {
      *seen = {status, body};
      // The order of the list is the order of the queue. The second flag of the first entry asks
      // for a SHA-256 digest, which is checked below.
      return std::vector<net::FollowUp>{{server.url("/fault/huge?bytes=300000"), dir / "a.bin", {false, true}},
                                        {server.url("/hello"), dir / "sub" / "b.txt", {}}};
    });
    finish(client, get);
    if (!c.comes_back) {
      EXPECT_EQ(seen->first, -1) << "not called after a transport error";
      EXPECT_TRUE(get->follow_ups().empty());
      continue;
    }
    EXPECT_EQ(seen->first, c.status);
    if (c.status == 200) {
      EXPECT_EQ(seen->second, "안녕 hello");
    }
    const auto& started = get->follow_ups();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0]->file(), dir / "a.bin");
    EXPECT_TRUE(started[0]->options().sha256);
    bool in_order = true;
    // Watching the second is enough, as it cannot end well before the first one has.
    for (int i = 0; i < 60 * 200 && !started[1]->is_done(); ++i) {
      client.poll();
      if (started[1]->is_done() && !started[0]->is_done()) in_order = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    finish(client, started[0]);
    EXPECT_TRUE(in_order);
    EXPECT_EQ(started[0]->error(), "");
    EXPECT_EQ(std::filesystem::file_size(dir / "a.bin"), 300000u);
    // A SHA-256 digest is 32 bytes, written as 64 hex digits.
    EXPECT_EQ(started[0]->sha256().size(), 64u);
    EXPECT_EQ(read_file(dir / "sub" / "b.txt"), "안녕 hello") << "its folder was made";
  }
  // Cancelling the request cancels what its follow-ups started.
  auto get = client.get(server.url("/hello"), [this](long, const std::string&) {
    return std::vector<net::FollowUp>{{server.url("/fault/stall"), dir / "stalled.bin", {}}};
  });
  finish(client, get);
  ASSERT_EQ(get->follow_ups().size(), 1u);
  // The request itself is already done here, so the cancel has to reach the download it started;
  // the stalled reply keeps that one from ending well by itself.
  get->cancel();
  finish(client, get->follow_ups()[0]);
  EXPECT_EQ(get->follow_ups()[0]->error(), "cancelled");
}
