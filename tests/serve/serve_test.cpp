/*
 * Starts a real ContentServer on a local port for each case and talks to it with an httplib
 * client, checking plain answers, byte ranges, TLS and the faults that can be asked for by flags.
 * The files served are written once for the whole suite and shared, while each test starts its own
 * server with its own flags, so a fault set in one test can't reach another. Argument parsing is
 * also checked without a server, and the last test runs the built program as a separate process.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/serve/server.hpp"

namespace {

namespace fs = std::filesystem;
using tobarin::serve::ContentServer;
using tobarin::serve::parse_serve_args;
using Clock = std::chrono::steady_clock;

// Creates the directories above the file first, since opening a stream doesn't. Binary mode keeps
// the bytes as given, and the stream closes on return, so a server started afterwards sees the
// whole file.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// The fixed seed gives the same bytes on every run, so a mismatch can be repeated. The bytes
// include zeros and line ends, which a text-minded transfer would spoil.
std::string random_bytes(std::size_t n) {
  std::mt19937 gen(7);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

class ServeTest : public testing::Test {
 protected:
  // Runs once, before the first test of the suite. App 3225 has a version and both lists, while
  // 2202 has only a version, so asking for its list shows what a known id with a missing file
  // gets. The {{base}} marks are filled in by the server when it answers.
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("serve_test_" + std::to_string(::getpid()));
    write(root_ / "service/3225/version.json", R"({"Version": 3, "NoticeUse": "false", "upDataURL": ""})");
    write(root_ / "service/2202/version.json", R"({"Version": 4, "NoticeUse": "true", "upDataURL": ""})");
    write(root_ / "service/3225/list_cdn.json", R"([{"Url": "{{base}}/content/", "Path": "01/"}])");
    write(root_ / "service/3225/list.json", R"([{"Url": "{{base}}/alt/", "Path": "01/"}])");
    bundle_ = random_bytes(300 * 1024);
    write(root_ / "content/05/vemo_b_kor_game_05.bundle", bundle_);
    write(root_ / "content/05/AssetBundleInfo.txt", "[VerSion]\n\nVer = 1\n");
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  // A server on a free port with extra flags.
  std::unique_ptr<ContentServer> serve(std::vector<std::string> flags = {}) {
    // The shared flags go in front, so a test's own flags and their values stay together behind
    // them.
    flags.insert(flags.begin(), {"--root", root_.string(), "--quiet"});
    auto server = std::make_unique<ContentServer>(parse_serve_args(flags));
    // The server is started before it is handed out, because the tests ask for its port and url
    // straight away. The caller owns it, and it is stopped when the pointer goes.
    server->start();
    return server;
  }
  static httplib::Client client(const ContentServer& s) {
    httplib::Client c("127.0.0.1", s.port());
    // A server that hangs fails the test after ten seconds without data instead of blocking the
    // run.
    c.set_read_timeout(10, 0);
    return c;
  }

  static inline fs::path root_;
  static inline std::string bundle_;
};

TEST_F(ServeTest, ServicePathsAnswerPerAppId) {
  auto server = serve();
  auto c = client(*server);
  const std::string base = server->url();
  struct Case {
    std::string target;
    int status;
    std::string body_has;
  };
  // A well-formed id without a file is 404, while an empty, missing or path-like id is 400.
  // "../3225" matters most: joined to the service directory it would be a path and not an id.
  const std::vector<Case> cases = {
      {"/service/version.aspx?appid=3225", 200, "\"Version\": 3"},
      {"/service/version.aspx?appid=2202", 200, "\"Version\": 4"},
      {"/service/list_cdn.aspx?appid=3225", 200, "\"Url\": \"" + base + "/content/\""},
      {"/service/list.aspx?appid=3225", 200, "\"Url\": \"" + base + "/alt/\""},
      {"/service/list.aspx?appid=2202", 404, ""},
      {"/service/version.aspx?appid=9999", 404, ""},
      {"/service/version.aspx?appid=", 400, ""},
      {"/service/version.aspx?appid=../3225", 400, ""},
      {"/service/version.aspx", 400, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.target);
    auto r = c.Get(k.target);
    // The result is empty when the transfer itself failed, so it has to be checked before it is
    // read through.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, k.status);
    if (!k.body_has.empty()) {
      EXPECT_NE(r->body.find(k.body_has), std::string::npos) << r->body;
    }
  }
}

TEST_F(ServeTest, ContentIsServedByteExactAndOnlyInsideTheTree) {
  auto server = serve({"--base-url", "http://example.invalid"});
  auto c = client(*server);
  auto r = c.Get("/content/05/vemo_b_kor_game_05.bundle");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Length"), std::to_string(bundle_.size()));
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print two bodies of 300 KiB.
  EXPECT_TRUE(r->body == bundle_);
  // The version.json named by the two climbing paths does exist under the root, so a 404 there
  // means the path wasn't followed, not that the file is absent. One spells the dots plainly and
  // one percent-encoded; the last target is a directory.
  for (const char* bad : {"/content/05/none.bundle", "/content/../service/3225/version.json",
                          "/content/%2e%2e/service/3225/version.json", "/content/05"}) {
    SCOPED_TRACE(bad);
    auto b = c.Get(bad);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->status, 404);
  }
  auto list = c.Get("/service/list_cdn.aspx?appid=3225");
  ASSERT_TRUE(list);
  EXPECT_NE(list->body.find("http://example.invalid/content/"), std::string::npos) << "--base-url fills {{base}}";
}

TEST_F(ServeTest, FailAnswersTheStatusForThePrefixOnly) {
  // The same flag may be given more than once, and each prefix keeps its own status.
  auto server = serve({"--fail", "/content/05/=503", "--fail", "/service/version.aspx=500"});
  auto c = client(*server);
  struct Case {
    const char* target;
    int status;
  };
  // One prefix covers both files in the directory, and the version prefix still matches with a
  // query behind it. The list address shares only "/service/" with a rule, so it answers as usual.
  for (const Case& k : {Case{"/content/05/AssetBundleInfo.txt", 503}, Case{"/content/05/vemo_b_kor_game_05.bundle", 503},
                        Case{"/service/version.aspx?appid=3225", 500}, Case{"/service/list_cdn.aspx?appid=3225", 200}}) {
    SCOPED_TRACE(k.target);
    auto r = c.Get(k.target);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, k.status);
  }
}

TEST_F(ServeTest, DropAfterCutsTheConnectionMidBody) {
  auto server = serve({"--drop-after", "/content/05/vemo_b_kor_game_05.bundle=1000"});
  auto c = client(*server);
  std::size_t received = 0;
  // Returning true tells httplib to go on, so the failed result below can come only from the
  // server's side. The receiver counts what arrived, which a failed result could not tell.
  auto r = c.Get("/content/05/vemo_b_kor_game_05.bundle", [&](const char*, std::size_t n) {
    received += n;
    return true;
  });
  EXPECT_FALSE(r) << "the client sees a broken transfer";
  EXPECT_EQ(received, 1000u);
  // The same client is used again after the break, so this also shows that the server still takes
  // requests.
  auto info = c.Get("/content/05/AssetBundleInfo.txt");
  ASSERT_TRUE(info) << "other paths are whole";
  EXPECT_EQ(info->body, "[VerSion]\n\nVer = 1\n");
}

TEST_F(ServeTest, DelayAndRateHoldBackButDeliverEverything) {
  // Lower bounds only: an answer can be slow for many reasons, but never early.
  auto server = serve({"--delay", "/service/=300", "--rate", "/content/=400000"});
  auto c = client(*server);
  auto t0 = Clock::now();
  auto v = c.Get("/service/version.aspx?appid=3225");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->status, 200);
  // The delay is given in milliseconds, and the clock was started before the request was sent.
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(300));

  // The clock starts again so that the delay on /service/ isn't counted here. The bundle is 307200
  // bytes, so 400000 bytes a second needs 0.768 s, and the 700 ms bound leaves a small margin.
  t0 = Clock::now();
  auto b = c.Get("/content/05/vemo_b_kor_game_05.bundle");
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->body == bundle_);
  // 300 KiB at 400 kB/s takes at least 0.75 s.
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(700));
}

TEST_F(ServeTest, LyingRepliesLookCompleteToTheClient) {
  // Each flag makes a different wrong answer that HTTP itself can't show to be wrong: a body ended
  // by closing, a length that agrees with a shortened body, and a page in place of the data.
  auto server = serve({"--cut-unsized", "/content/05/vemo_b_kor_game_05.bundle=1000", "--short-length",
                       "/content/05/AssetBundleInfo.txt=5", "--portal", "/service/list"});
  auto c = client(*server);
  auto cut = c.Get("/content/05/vemo_b_kor_game_05.bundle");
  ASSERT_TRUE(cut) << "closing without a length ends the body normally";
  EXPECT_EQ(cut->status, 200);
  EXPECT_FALSE(cut->has_header("Content-Length"));
  EXPECT_TRUE(cut->body == bundle_.substr(0, 1000));

  auto shorter = c.Get("/content/05/AssetBundleInfo.txt");
  ASSERT_TRUE(shorter);
  EXPECT_EQ(shorter->get_header_value("Content-Length"), "5");
  EXPECT_EQ(shorter->body, "[VerS");

  // The prefix has no slash at its end, so it also catches /service/list_cdn.aspx and
  // /service/listing. App 1 has no files and "listing" is no service, yet both get 200, because
  // the portal answers before anything is looked up.
  for (const char* target : {"/service/list.aspx?appid=3225", "/service/list_cdn.aspx?appid=1", "/service/listing"}) {
    SCOPED_TRACE(target);
    auto portal = c.Get(target);
    ASSERT_TRUE(portal);
    EXPECT_EQ(portal->status, 200) << "a login page for every address under the prefix";
    EXPECT_NE(portal->body.find("<html>"), std::string::npos);
  }
  auto other = c.Get("/service/version.aspx?appid=3225");
  ASSERT_TRUE(other);
  EXPECT_NE(other->body.find("\"Version\": 3"), std::string::npos);
}

TEST_F(ServeTest, RangesInsideTheBodyAreServedAndBeyondItRefused) {
  // The rate applies to the text file only, so its rows run ranges through a paced answer and the
  // bundle's rows through an unpaced one.
  auto server = serve({"--rate", "/content/05/AssetBundleInfo=100000"});
  auto c = client(*server);
  const std::string size = std::to_string(bundle_.size());
  // A whole answer comes first, to learn the validators that the If-Range rows send back.
  auto whole = c.Get("/content/05/vemo_b_kor_game_05.bundle");
  ASSERT_TRUE(whole);
  const std::string etag = whole->get_header_value("ETag");
  const std::string modified = whole->get_header_value("Last-Modified");
  EXPECT_FALSE(etag.empty());
  EXPECT_FALSE(modified.empty());
  struct Case {
    std::string target, range;
    int status;
    std::string body;
    std::string if_range = "";
  };
  const std::string info = "[VerSion]\n\nVer = 1\n";
  // Both ends of a range count, so 10-19 is ten bytes and 2-4 is three. The last byte of the
  // bundle is number size - 1, so a range starting at size has nothing to give and is refused,
  // while one that starts inside and ends beyond is cut to fit.
  const std::vector<Case> cases = {
      {"/content/05/vemo_b_kor_game_05.bundle", "bytes=10-19", 206, bundle_.substr(10, 10)},
      {"/content/05/vemo_b_kor_game_05.bundle", "bytes=" + std::to_string(bundle_.size() - 4) + "-",
       206, bundle_.substr(bundle_.size() - 4)},
      {"/content/05/vemo_b_kor_game_05.bundle", "bytes=" + size + "-", 416, ""},
      {"/content/05/vemo_b_kor_game_05.bundle", "bytes=" + size + "-" + std::to_string(bundle_.size() + 10), 416, ""},
      // A range ending past the last byte ends at the last byte (a browser's fixed-size pieces).
      {"/content/05/vemo_b_kor_game_05.bundle", "bytes=" + std::to_string(bundle_.size() - 4) + "-" +
       std::to_string(bundle_.size() + 100000), 206, bundle_.substr(bundle_.size() - 4)},
      {"/content/05/AssetBundleInfo.txt", "bytes=2-4", 206, info.substr(2, 3)},
      {"/content/05/AssetBundleInfo.txt", "bytes=2-4096", 206, info.substr(2)},
      {"/content/05/AssetBundleInfo.txt", "bytes=99999-", 416, ""},
      // If-Range: the rest while the client's validator is the file's, else the whole file.
      {"/content/05/vemo_b_kor_game_05.bundle", "bytes=10-", 206, bundle_.substr(10), etag},
      {"/content/05/vemo_b_kor_game_05.bundle", "bytes=10-", 206, bundle_.substr(10), modified},
      {"/content/05/vemo_b_kor_game_05.bundle", "bytes=10-", 200, bundle_, "\"an-older-version\""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.target + " " + k.range + " " + k.if_range);
    httplib::Headers headers{{"Range", k.range}};
    if (!k.if_range.empty()) headers.emplace("If-Range", k.if_range);
    auto r = c.Get(k.target, headers);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, k.status);
    if (k.status != 416) {
      EXPECT_TRUE(r->body == k.body);
    } else {
      EXPECT_EQ(r->get_header_value("Content-Range"),
                "bytes */" + (k.target.ends_with(".txt") ? std::to_string(info.size()) : size));
    }
  }
}

// Many short rounds are needed because the outcome depends on how the threads happen to be
// scheduled; a single round could pass by luck.
TEST_F(ServeTest, StopRightAfterStartReturns) {
  // A stop before the listener thread runs used to wait for ever (the test's time-out).
  for (int i = 0; i < 200; ++i) {
    auto server = serve();
    server->stop();
  }
  auto server = serve();
  server.reset();  // the destructor stops as well
}

TEST_F(ServeTest, StallNeverAnswers) {
  auto server = serve({"--stall", "/service/version.aspx"});
  // This test makes its own client, since waiting out the helper's ten seconds would only slow it
  // down.
  httplib::Client c("127.0.0.1", server->port());
  c.set_read_timeout(1, 0);
  auto r = c.Get("/service/version.aspx?appid=3225");
  EXPECT_FALSE(r);
  // A read error, not a connection error: the server took the connection and then said nothing.
  EXPECT_EQ(r.error(), httplib::Error::Read);
  c.set_read_timeout(10, 0);
  EXPECT_TRUE(c.Get("/service/list.aspx?appid=3225")) << "other paths still answer";
  server->stop();  // a stalled request does not keep the server from stopping
}

TEST_F(ServeTest, TlsWithAGivenCertificate) {
  const fs::path cert = root_ / "cert.pem", key = root_ / "key.pem";
  // Makes a self-signed certificate and an unencrypted key, valid for a day. The client checks the
  // name it connects to, which is an IP address, so the address has to be in subjectAltName.
  const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                          "subjectAltName=IP:127.0.0.1 -keyout " + key.string() + " -out " + cert.string() +
                          " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto server = serve({"--tls-cert", cert.string(), "--tls-key", key.string()});
  EXPECT_EQ(server->url().rfind("https://", 0), 0u);
  httplib::SSLClient c("127.0.0.1", server->port());
  // A self-signed certificate is its own issuer, so the same file serves as the authority to check
  // it against.
  c.set_ca_cert_path(cert.c_str());
  c.enable_server_certificate_verification(true);
  auto r = c.Get("/content/05/vemo_b_kor_game_05.bundle");
  ASSERT_TRUE(r) << httplib::to_string(r.error());
  EXPECT_TRUE(r->body == bundle_);
}

TEST(ServeArgs, BadArgumentsAreRefusedWithOneLine) {
  // Apart from the first two, every row has a valid --root, so it is the other flag that must be
  // refused. Among them are a port above 65535, a prefix without its leading slash, a status below
  // 100, a rate of zero, which would never finish, and a certificate without its key.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--root"},
      {"--root", "x", "--port", "70000"},
      {"--root", "x", "--fail", "/content=abc"},
      {"--root", "x", "--fail", "content=500"},
      {"--root", "x", "--fail", "/content=99"},
      {"--root", "x", "--rate", "/content=0"},
      {"--root", "x", "--tls-cert", "c.pem"},
      {"--root", "x", "--bogus", "1"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    EXPECT_THROW(parse_serve_args(args), std::invalid_argument);
  }
}

TEST(ServeProgram, PrintsItsAddressAndWritesTheAccessLog) {
  const fs::path dir = fs::temp_directory_path() / ("serve_prog_" + std::to_string(::getpid()));
  write(dir / "service/3225/version.json", R"({"Version": 3})");
  // The shell prints its process id and then exec replaces it with the server under the same id,
  // so the signal sent later reaches the server itself.
  const std::string cmd = "echo $$; exec " TOBARIN_BINARY_DIR "/bin/tobarin-serve --root " + dir.string() +
                          " --port 0 --log " + (dir / "access.log").string();
  // The single quotes keep $$ from the shell that popen starts; the inner one expands it.
  FILE* out = popen(("sh -c '" + cmd + "'").c_str(), "r");
  ASSERT_NE(out, nullptr);
  char line[256];
  ASSERT_NE(fgets(line, sizeof line, out), nullptr);
  const pid_t pid = static_cast<pid_t>(std::atoi(line));
  // The second line is the address. Reading it blocks until the server prints it, so no request is
  // sent too early, and port 0 means that the real port is known only from here.
  ASSERT_NE(fgets(line, sizeof line, out), nullptr);
  std::string url(line);
  url.erase(url.find_last_not_of("\r\n") + 1);
  ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
  httplib::Client c(url);
  auto r = c.Get("/service/version.aspx?appid=3225");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  kill(pid, SIGTERM);
  // Waits for the program to end, so the log is read only after its last write.
  pclose(out);
  std::ifstream log(dir / "access.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"GET /service/version.aspx?appid=3225\" 200"), std::string::npos) << text;

  // Without --root the program must give up with exit status 2, which WEXITSTATUS takes out of the
  // value system() returns.
  const std::string bad = TOBARIN_BINARY_DIR "/bin/tobarin-serve --port 1 >/dev/null 2>&1";
  const int status = std::system(bad.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  fs::remove_all(dir);
}

}  // namespace
