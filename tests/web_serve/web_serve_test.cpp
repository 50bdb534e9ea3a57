// scripts/web-serve: the page's files with the headers a threaded page needs, and the service
// and content forwarded to the tobarin-serve it starts, all on one loopback origin.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// posix_spawnp takes the child's environment as an argument; passing this one on gives node the
// same variables as the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Parent folders come first because ofstream does not create them; binary mode keeps the bytes
// exactly as given.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Starting the servers is slow, so it happens once for the suite and the state is static. The
// tests only send GET requests, so they can share one origin and run in either order.
class WebServe : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time apart; remove_all clears what
    // an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("web_serve_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    write(dir_ / "site/tobarin.html", "<!doctype html><title>page</title>");
    // The length is explicit because the literal begins with a NUL byte; without it the string
    // would be empty.
    write(dir_ / "site/tobarin.wasm", std::string("\0asm\1\0\0\0", 8));
    write(dir_ / "site/tobarin.js", "plain();");
    // This text differs from the plain script, so the body shows which of the two files was
    // served.
    write(dir_ / "site/tobarin.js.br", "brotli bytes");
    write(dir_ / "secret.txt", "outside the site");
    // The link lies inside the site but its target does not, so a check of the requested name
    // alone would let it through.
    fs::create_symlink(dir_ / "secret.txt", dir_ / "site/linked.txt");
    write(dir_ / "serve/service/3225/version.json", R"({"Version": 3})");
    write(dir_ / "serve/service/3225/list_cdn.json", R"([{"Url": "{{base}}/content/", "Path": "05/"}])");
    bundle_ = std::string(100000, 'b');
    // Repeating the alphabet makes the content depend on the position, so most wrong range offsets
    // show up. Byte 99990 is 'u', because 99990 % 26 is 20.
    for (std::size_t i = 0; i < bundle_.size(); ++i) bundle_[i] = static_cast<char>('a' + i % 26);
    write(dir_ / "serve/content/05/vemo_b_kor_game_05.bundle", bundle_);

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe. The parent closes its own
    // copy after the spawn; otherwise that copy would keep the pipe open and fgets could wait
    // forever for a child that had died.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Port 0 lets the system pick a free port, which is why the address has to be read from the
    // output.
    const std::vector<std::string> args = {"node", TOBARIN_SOURCE_DIR "/scripts/web-serve",
                                           "--site", (dir_ / "site").string(),
                                           "--serve-root", (dir_ / "serve").string(),
                                           "--tobarin-serve", TOBARIN_BINARY_DIR "/bin/tobarin-serve",
                                           "--port", "0"};
    std::vector<char*> argv;
    // The pointers refer into the strings of `args`, which must therefore stay alive and unchanged
    // until the spawn returns.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The first line is the page's address, once both servers listen.
    std::FILE* lines = ::fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, lines), nullptr) << "web-serve printed no address";
    std::fclose(lines);
    // Without its trailing newline and slash, the origin can be joined to paths such as
    // "/content/" without doubling the slash.
    origin_ = std::string(line);
    while (!origin_.empty() && (origin_.back() == '\n' || origin_.back() == '/')) origin_.pop_back();
    ASSERT_TRUE(origin_.starts_with("http://127.0.0.1:")) << origin_;
  }
  static void TearDownTestSuite() {
    // pid_ is still -1 when nothing was started, and kill(-1) would signal every process this user
    // may signal. Waiting for the exit comes before the folder is deleted.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  static httplib::Client client() {
    httplib::Client c(origin_);
    c.set_read_timeout(10, 0);
    c.set_decompress(false);  // the bodies as served
    return c;
  }

  static inline fs::path dir_;
  static inline std::string bundle_;
  static inline std::string origin_;
  static inline pid_t pid_ = -1;
};

TEST_F(WebServe, EveryReplyIsolatesThePageAndFilesStayInsideTheSite) {
  // An empty `type` skips that check, while an empty `encoding` demands that the header is absent
  // or empty.
  struct Case {
    const char* target;
    httplib::Headers headers;
    int status;
    std::string type;      // Content-Type, when 200
    std::string encoding;  // Content-Encoding, when 200
    std::string body_has;
  };
  // The table is built inside the test because origin_ and bundle_ are filled only when the suite
  // is set up.
  const Case cases[] = {
      {"/", {}, 200, "text/html; charset=utf-8", "", "<title>page</title>"},
      {"/tobarin.wasm", {}, 200, "application/wasm", "", ""},
      {"/tobarin.js", {}, 200, "text/javascript; charset=utf-8", "", "plain();"},
      {"/tobarin.js", {{"Accept-Encoding", "gzip, br"}}, 200, "text/javascript; charset=utf-8", "br", "brotli bytes"},
      {"/linked.txt", {}, 404, "", "", ""},
      {"/%2e%2e/secret.txt", {}, 404, "", "", ""},
      {"/nothing.js", {}, 404, "", "", ""},
      {"/service/version.aspx?appid=3225", {}, 200, "", "", "\"Version\": 3"},
      {"/service/list_cdn.aspx?appid=3225", {}, 200, "", "", "\"Url\": \"" + origin_ + "/content/\""},
      {"/content/05/vemo_b_kor_game_05.bundle", {}, 200, "", "", bundle_.substr(0, 26)},
  };
  auto c = client();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.target);
    auto r = c.Get(k.target, k.headers);
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->status, k.status);
    // These two are checked before the status, so error replies need them as well. Together they
    // make a page cross-origin isolated, which browsers require for shared memory between threads.
    EXPECT_EQ(r->get_header_value("Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(r->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
    if (k.status != 200) continue;
    if (!k.type.empty()) {
      EXPECT_EQ(r->get_header_value("Content-Type"), k.type);
    }
    EXPECT_EQ(r->get_header_value("Content-Encoding"), k.encoding);
    // Searching for an empty string succeeds at position 0, so rows without an expected body pass
    // here.
    EXPECT_NE(r->body.find(k.body_has), std::string::npos) << r->body.substr(0, 200);
  }
  EXPECT_EQ(c.Get("/secret.txt")->status, 404);
}

// A download continues through the forwarding as it does against tobarin-serve itself.
TEST_F(WebServe, RangesAndIfRangeReachTheContentServer) {
  auto c = client();
  const char* bundle = "/content/05/vemo_b_kor_game_05.bundle";
  auto whole = c.Get(bundle);
  ASSERT_TRUE(whole);
  const std::string etag = whole->get_header_value("ETag");
  ASSERT_FALSE(etag.empty());

  // The validator matches, so the range is honoured: 100000 - 99990 leaves the last 10 bytes.
  auto rest = c.Get(bundle, {{"Range", "bytes=99990-"}, {"If-Range", etag}});
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->status, 206);
  EXPECT_EQ(rest->get_header_value("Content-Range"), "bytes 99990-99999/100000");
  EXPECT_EQ(rest->body, bundle_.substr(99990));
  EXPECT_EQ(rest->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");

  auto changed = c.Get(bundle, {{"Range", "bytes=99990-"}, {"If-Range", "\"another version\""}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200) << "a stale validator gets the whole file";
  EXPECT_EQ(changed->body.size(), bundle_.size());
}

}  // namespace
