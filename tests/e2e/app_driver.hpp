#pragma once
// Drives the real program through the automation protocol, with the local service on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "process.hpp"
#include "tests/support/parental_gate_answer.hpp"

using Json = nlohmann::json;

inline std::string bin(const char* name) { return std::string(TOBARIN_BINARY_DIR) + "/bin/" + name; }

// tobarin-serve on a free port with the content this build generated.
class LocalService {
 public:
  explicit LocalService(const std::filesystem::path& dir,
                        const std::filesystem::path& root = std::string(TOBARIN_BINARY_DIR) + "/content-server",
                        const std::vector<std::string>& faults = {})
      : process_(serve_args(root, faults), (dir / "serve.log").string()) {
    // The constructor waits for the service's first output line and takes it as the URL, so the
    // service has to print that before anything else.
    url_ = process_.read_line();
  }
  const std::string& url() const { return url_; }
  static std::string default_root() { return std::string(TOBARIN_BINARY_DIR) + "/content-server"; }

 private:
  static std::vector<std::string> serve_args(const std::filesystem::path& root, const std::vector<std::string>& faults) {
    // Port 0 lets the system pick a free port, so test processes can run side by side.
    std::vector<std::string> a{bin("tobarin-serve"), "--root", root.string(), "--port", "0", "--quiet"};
    a.insert(a.end(), faults.begin(), faults.end());
    return a;
  }
  ChildProcess process_;
  std::string url_;
};

class App {
 public:
  App(const std::filesystem::path& data_dir, const std::vector<std::string>& extra,
      const std::string& program = bin("tobarin"))
      : log_(log_file(data_dir)), process_(args(program, data_dir, extra), log_) {}

  // The file the program's log goes to.
  const std::string& log_path() const { return log_; }

  Json send(const Json& request) {
    process_.write_line(request.dump());
    const std::string line = process_.read_line();
    if (line.empty()) throw std::runtime_error("no reply to " + request.dump());
    return Json::parse(line);
  }
  // A request that must succeed.
  Json ok(const Json& request) {
    Json r = send(request);
    EXPECT_TRUE(r.value("ok", false)) << request.dump() << " → " << r.dump();
    return r;
  }
  void run_until_scene(const std::string& scene, int frames = 2400) {
    ok({{"cmd", "run_until"}, {"scene", scene}, {"max_frames", frames}});
  }
  void run_until_active(const std::string& path, int frames = 2400) {
    ok({{"cmd", "run_until"}, {"object", path}, {"active", true}, {"max_frames", frames}});
  }
  bool active(const std::string& path) {
    Json r = send({{"cmd", "find"}, {"path", path}, {"all", true}});
    return r.value("ok", false) && !r["objects"].empty() && r["objects"][0]["active"].get<bool>();
  }
  void tap(const std::string& path) { ok({{"cmd", "tap"}, {"path", path}}); }
  // Whether a sound of that name plays now.
  bool playing(const std::string& name) {
    const Json reply = ok({{"cmd", "sounds"}});
    for (const auto& s : reply["sounds"])
      if (s["name"] == name && s["playing"].get<bool>()) return true;
    return false;
  }
  // Start-up up to the home, the intro skipped by a tap.
  void to_home() {
    run_until_scene("vemo_b_kor_Intro");
    step(30);
    tap("Touch");
    run_until_scene("vemo_b_kor_Home");
    step(10);
  }
  // The downloader's item for volume 5 on the volume tab, downloaded to `Play`.
  void download_volume_5() {
    tap("Page_0/Items/Book_05/Download_Btn");
    run_until_active("Page_0/Items/Book_05/Play_Btn", 2400);
  }
  // Volume `nn` of the shelf's first page downloaded, then opened: the container scene with the
  // volume's game root.
  void download_and_play(const std::string& nn) {
    const std::string book = "Page_0/Items/Book_" + nn;
    tap(book + "/Download_Btn");
    run_until_active(book + "/Play_Btn", 2400);
    tap(book + "/Play_Btn");
    run_until_scene("vemo_b_kor_Contaner");
    run_until_active("vemo_b_kor_game_" + nn, 1200);
  }
  void to_shelf() {
    to_home();
    tap("Shelf_Btn");
    run_until_scene("vemo_b_kor_Main");
    step(20);
  }
  void step(int frames) { ok({{"cmd", "step"}, {"frames", frames}}); }
  // Answers the shown parental gate as an adult does: reads the question, types the product
  // on the pad and confirms it.
  void answer_parental_gate() {
    Json d = ok({{"cmd", "dialog"}});
    ASSERT_FALSE(d["dialog"].is_null()) << "no parental gate";
    ASSERT_EQ(d["dialog"]["title"], "보호자 확인");
    const auto presses = test_support::parental_gate_presses(d["dialog"]["message"].get<std::string>());
    ASSERT_FALSE(presses.empty()) << d.dump();
    for (const auto& press : presses) ok({{"cmd", "dialog_press"}, {"button", press}});
  }
  int quit() {
    send({{"cmd", "quit"}});
    return process_.wait();
  }

 private:
  // One log per launch: "<data>.1.log", "<data>.2.log", ...
  static std::string log_file(const std::filesystem::path& data_dir) {
    static int launches = 0;
    return (data_dir.parent_path() / (data_dir.filename().string() + "." + std::to_string(++launches) + ".log")).string();
  }
  static std::vector<std::string> args(const std::string& program, const std::filesystem::path& data_dir,
                                       const std::vector<std::string>& extra) {
    std::vector<std::string> a{program, "--headless", "--automation", "--data-dir", data_dir.string()};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  std::string log_;
  ChildProcess process_;
};

class E2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("tobarin_e2e_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The programs started here read no settings file of the user who runs the tests.
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
  std::filesystem::path data() const { return dir / "data"; }
  std::filesystem::path dir;
};
