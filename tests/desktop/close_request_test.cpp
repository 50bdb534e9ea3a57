// The window's close request in a real window (Xvfb): the close button's message ends the
// program, and opens the quit popup of a kiosk, as Alt+F4 does there; the kiosk keeps running.
// The program's window also shows its title, icon and minimum size, and comes forward when
// the program is started again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/desktop/window_manager_close.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/xvfb_server.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The program in a window of `display`, its log in `dir`.
class WindowProgram {
 public:
  WindowProgram(const std::string& display, const fs::path& dir, bool kiosk) : log_(dir / "app.log") {
    fs::create_directories(dir);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      const std::string bin = std::string(TOBARIN_BINARY_DIR) + "/bin/tobarin";
      const std::string data = (dir / "data").string(), log = log_.string(), err = (dir / "stderr.log").string();
      std::freopen(err.c_str(), "w", stderr);
      if (kiosk)
        ::execl(bin.c_str(), bin.c_str(), "--offline", "--kiosk", "--data-dir", data.c_str(), "--log-file", log.c_str(),
                static_cast<char*>(nullptr));
      else
        ::execl(bin.c_str(), bin.c_str(), "--offline", "--screen", "1280x720", "--data-dir", data.c_str(),
                "--log-file", log.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~WindowProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  std::string log() const { return read_text(log_); }
  // Waits for `text` in the log; false when it did not come or the program ended.
  bool wait_for_log(const std::string& text, std::chrono::seconds limit) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
      if (log().find(text) != std::string::npos) return true;
      if (!running()) return false;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  bool running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return false;
  }
  // Waits for the end; its exit status, or -1 after `limit`.
  int wait_for_exit(std::chrono::seconds limit) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
      if (!running()) return exit_status_;
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }

 private:
  fs::path log_;
  pid_t pid_ = -1;
  int exit_status_ = -1;
};

enum class Request { close_button, alt_f4 };

struct Case {
  const char* name;
  bool kiosk;
  Request request;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CloseRequest : public ::testing::TestWithParam<Case> {};

TEST_P(CloseRequest, EndsAProgramAndAsksInAKiosk) {
  if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/deps";
  const Case c = GetParam();
  const test_support::XvfbServer xvfb("1280x720x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  const fs::path dir = fs::temp_directory_path() / ("tobarin_close_" + std::to_string(::getpid()) + "_" + c.name);
  fs::remove_all(dir);
  WindowProgram program(xvfb.display(), dir, c.kiosk);
  ASSERT_TRUE(program.wait_for_log("--2---", 60s)) << "the home's music did not start\n" << program.log();
  if (!c.kiosk) {
    // The window as a desktop shows it: title, icon and a size that keeps targets large.
    const auto facts = test_support::window_facts(xvfb.display(), program.pid());
    ASSERT_TRUE(facts.found);
    EXPECT_EQ(facts.title, "토바린 한글 스마트 앱");
    EXPECT_EQ(facts.icon_width, 128);
    EXPECT_EQ(facts.min_width, 1024);
    EXPECT_EQ(facts.min_height, 600);
    // A second start on the same data folder brings this window forward and leaves.
    const std::string second = "DISPLAY=" + xvfb.display() + " " + TOBARIN_BINARY_DIR + "/bin/tobarin --offline --data-dir '" +
                               (dir / "data").string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(second.c_str()), 0);
    EXPECT_TRUE(program.wait_for_log("window raised", 20s)) << program.log();
  }
  // F11 switches fullscreen, except in a kiosk. No window manager here: keys reach the window
  // under the pointer.
  const std::string xdotool = "DISPLAY=" + xvfb.display() + " xdotool mousemove 640 360 sleep 0.2 key ";
  ASSERT_EQ(std::system((xdotool + "F11").c_str()), 0);
  if (!c.kiosk) {
    EXPECT_TRUE(program.wait_for_log("fullscreen on", 20s)) << program.log();
  }
  if (c.request == Request::close_button) {
    ASSERT_TRUE(test_support::send_close_request(xvfb.display(), program.pid())) << "no window of the program";
  } else {
    ASSERT_EQ(std::system((xdotool + "alt+F4").c_str()), 0);
  }
  if (c.kiosk) {
    ASSERT_TRUE(program.wait_for_log("quit popup: shown", 20s)) << program.log();
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(program.running()) << "a kiosk ends only after the parents' question";
    EXPECT_NE(program.log().find("close request"), std::string::npos);
    // The F11 before the request has been read by now.
    EXPECT_EQ(program.log().find("fullscreen off"), std::string::npos) << "F11 does not leave a kiosk";
    ::kill(program.pid(), SIGTERM);  // a shutdown of the machine still ends it
    EXPECT_EQ(program.wait_for_exit(20s), 0);
  } else if (c.request == Request::close_button) {
    EXPECT_EQ(program.wait_for_exit(20s), 0) << program.log();
  }
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Window, CloseRequest,
                         ::testing::Values(Case{"CloseButton", false, Request::close_button},
                                           Case{"KioskCloseButton", true, Request::close_button},
                                           Case{"KioskAltF4", true, Request::alt_f4}),
                         test_support::PrintedCaseName());

}  // namespace
