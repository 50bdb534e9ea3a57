// Frame CPU of the pages a child spends most time on, as the app draws them at 1920×1080 and
// paces them (60 frames a second on the real clock), in a
// window (under Xvfb, with the renderer the app picks: software, as the display has no GPU;
// SDL_RENDER_DRIVER=opengl for Mesa's OpenGL) and headless with every frame drawn: the app's modules in this process, driven through
// the automation protocol, sound into SDL's dummy device. The intro, the home, the shelf, then
// every volume downloaded from tobarin-serve on loopback and played to its title page and its
// game page. For each page: main-thread CPU per frame over 240 frames (the thread's CPU clock:
// the machine may be busy), and for each page change the worst single frame from the tap to
// 60 frames after the page is up (main-thread CPU, and wall time), and each volume's peak
// resident memory from the shelf to its game page. Each mode runs in a process of its own with
// the app's allocator settings; the process's CPU per frame is shown beside the main thread's
// (a window's OpenGL draws on threads of its own).
// Run from the build tree: build/bench/page_frames [window|headless|both] [volumes, e.g. 9,10].
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/bootstrap.hpp"
#include "bench/own_display.hpp"
#include "engine/automation/server.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/render/render_system.hpp"
#include "tests/e2e/process.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int kFrames = 240;

std::string bin(const char* name) { return std::string(TOBARIN_BINARY_DIR) + "/bin/" + name; }

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double status_mb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size() + 1)) / 1024;
  return 0;
}

// From here on the peak resident memory counts anew.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }


struct Worst {
  double cpu_ms = 0, wall_ms = 0;
};

class Session {
 public:
  Session(bool window, const std::string& url, const fs::path& data) {
    engine::log::set_stderr(false);
    engine::Config& config = engine::config();
    config = engine::Config{};
    config.headless = !window;
    config.screen_width = 1920;
    config.screen_height = 1080;
    config.app_data = std::string(TOBARIN_BINARY_DIR) + "/appdata";
    config.data_dir = data.string();
    config.service_url = url;
    runtime_.resources().set_root(config.app_data);
    app::register_all_types();
    modules_ = app::start_modules(runtime_, config);
    if (!window) engine::render::set_headless_drawing(true);
  }
  ~Session() { modules_.reset(); }

  Json send(const Json& request) { return Json::parse(engine::automation::handle_line(runtime_, request.dump())); }
  bool ok(const Json& request) {
    const Json r = send(request);
    if (!r.value("ok", false)) std::fprintf(stderr, "page_frames: %s failed: %s\n", request.dump().c_str(), r.dump().c_str());
    return r.value("ok", false);
  }
  bool active(const std::string& path) {
    const Json r = send({{"cmd", "find"}, {"path", path}});
    return r.value("ok", false) && !r["objects"].empty();
  }
  // One frame, at 60 frames a second on the real clock as the app's loop paces them (the video
  // and the sound keep the real time).
  // Returns the frame's own wall time in ms (the wait after it left out).
  double paced_step() {
    const auto t0 = Clock::now();
    runtime_.step(engine::kFixedStep);
    const double ms = ms_since(t0);
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::kFixedStep));
    const auto now = Clock::now();
    if (next_ < now - std::chrono::milliseconds(250)) next_ = now;
    std::this_thread::sleep_until(next_);
    return ms;
  }
  // Paced frames until `done` holds; false after `max_frames`.
  template <class Done>
  bool paced_until(Done done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      paced_step();
    }
    return done();
  }
  std::string scene() { return send({{"cmd", "scene"}})["name"]; }

  // Main-thread and process CPU per frame over `frames` frames, after 30 to settle.
  std::pair<double, double> frame_ms(int frames = kFrames) {
    for (int i = 0; i < 30; ++i) paced_step();
    const double c0 = thread_cpu_ms(), p0 = process_cpu_ms();
    for (int i = 0; i < frames; ++i) paced_step();
    return {(thread_cpu_ms() - c0) / frames, (process_cpu_ms() - p0) / frames};
  }
  // A page change: `action`, then frames one by one until `done` holds and 60 more; the worst
  // single frame.
  template <class Done>
  Worst change(const Json& action, Done done, int max_frames = 3000) {
    Worst worst;
    auto frame = [&] {
      const double c0 = thread_cpu_ms();
      const double wall = paced_step();
      worst.cpu_ms = std::max(worst.cpu_ms, thread_cpu_ms() - c0);
      worst.wall_ms = std::max(worst.wall_ms, wall);
    };
    const auto t_action = Clock::now();
    const double c_action = thread_cpu_ms();
    ok(action);  // a tap steps frames of its own: taken together as one
    worst.cpu_ms = (thread_cpu_ms() - c_action) / 2;
    worst.wall_ms = ms_since(t_action) / 2;
    int n = 0;
    while (!done() && n++ < max_frames) frame();
    for (int i = 0; i < 60; ++i) frame();
    return worst;
  }

 private:
  engine::Runtime runtime_;
  std::unique_ptr<engine::ModuleScope> modules_;
  Clock::time_point next_ = Clock::now();
};

void row(const char* mode, const std::string& page, std::pair<double, double> ms, Worst w, double peak_mb) {
  std::printf("%-9s %-30s %9.2f %9.2f %11.1f %11.1f", mode, page.c_str(), ms.first, ms.second, w.cpu_ms, w.wall_ms);
  if (peak_mb > 0) std::printf(" %9.0f", peak_mb);
  std::printf("\n");
  std::fflush(stdout);
}

struct Figures {
  double worst_page_ms = 0, worst_change_cpu_ms = 0, worst_frame_ms = 0, peak_mb = 0;
};

Figures run(bool window, const std::string& url, const fs::path& dir, const std::vector<int>& volumes) {
  const char* mode = window ? "window" : "headless";
  fs::remove_all(dir / "data");
  Figures f;
  Session s(window, url, dir / "data");
  auto note = [&](const std::string& page, std::pair<double, double> ms, Worst w, double peak = 0) {
    row(mode, page, ms, w, peak);
    f.worst_page_ms = std::max(f.worst_page_ms, ms.first);
    f.worst_change_cpu_ms = std::max(f.worst_change_cpu_ms, w.cpu_ms);
    f.worst_frame_ms = std::max(f.worst_frame_ms, w.wall_ms);
    f.peak_mb = std::max(f.peak_mb, peak);
  };
  s.ok({{"cmd", "run_until"}, {"log", "OnFirstFrameReady"}, {"max_frames", 3000}});
  note("intro video", s.frame_ms(), {});
  if (!s.paced_until([&] { return s.scene() == "vemo_b_kor_Home"; }, 6000))  // the intro ends by itself
    std::fprintf(stderr, "page_frames: the intro did not end\n");
  note("home", s.frame_ms(), {});
  Worst w = s.change({{"cmd", "tap"}, {"path", "Shelf_Btn"}}, [&] { return s.scene() == "vemo_b_kor_Main"; });
  note("shelf", s.frame_ms(), w);
  for (const int v : volumes) {
    char nn[3];
    std::snprintf(nn, sizeof nn, "%02d", v);
    const std::string book = std::string("Page_0/Items/Book_") + nn;
    if (s.active(book + "/Download_Btn")) {
      s.ok({{"cmd", "tap"}, {"path", book + "/Download_Btn"}});
      s.ok({{"cmd", "run_until"}, {"object", book + "/Play_Btn"}, {"active", true}, {"max_frames", 6000}});
    }
    reset_peak();
    w = s.change({{"cmd", "tap"}, {"path", book + "/Play_Btn"}}, [&] { return s.active("Page_0/Next_Glow"); });
    note(std::string("game ") + nn + ", title page", s.frame_ms(), w);
    w = s.change({{"cmd", "tap"}, {"path", "*/Next_Btn"}}, [&] { return s.active("Page_1"); });
    note(std::string("game ") + nn + ", game page", s.frame_ms(), w, status_mb("VmHWM:"));
    w = s.change({{"cmd", "tap"}, {"path", "Home_Btn"}}, [&] { return s.scene() == "vemo_b_kor_Home"; });
    note(std::string("game ") + nn + " -> home", {}, w);
    w = s.change({{"cmd", "tap"}, {"path", "Shelf_Btn"}}, [&] { return s.scene() == "vemo_b_kor_Main"; });
    note("home -> shelf", {}, w);
  }
  return f;
}

}  // namespace

// `run` in a process of its own, as the app runs (its memory and its peak its own).
Figures run_apart(bool window, const std::string& url, const fs::path& dir, const std::vector<int>& volumes) {
  int fds[2];
  Figures f;
  if (::pipe(fds) != 0) return f;
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const Figures mine = run(window, url, dir, volumes);
    std::fflush(stdout);
    if (::write(fds[1], &mine, sizeof mine) != static_cast<ssize_t>(sizeof mine)) ::_exit(1);
    ::_exit(0);
  }
  ::close(fds[1]);
  if (::read(fds[0], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) std::fprintf(stderr, "page_frames: a run failed\n");
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return f;
}

int main(int argc, char** argv) {
  app::tune_allocator();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string modes = argc > 1 ? argv[1] : "both";
  std::vector<int> volumes;
  if (argc > 2) {
    std::stringstream list(argv[2]);
    for (std::string v; std::getline(list, v, ',');) volumes.push_back(std::stoi(v));
  } else {
    for (int v = 1; v <= 12; ++v) volumes.push_back(v);
  }
  OwnDisplay display;
  const fs::path dir = fs::temp_directory_path() / ("tobarin_page_frames_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ChildProcess serve({bin("tobarin-serve"), "--root", std::string(TOBARIN_BINARY_DIR) + "/content-server", "--port",
                      "0", "--quiet"},
                     (dir / "serve.log").string());
  const std::string url = serve.read_line();
  std::printf("%-9s %-30s %9s %9s %11s %11s %9s\n", "mode", "page (1920x1080)", "main ms", "proc ms", "worst CPU",
              "worst wall", "peak MB");
  std::printf("%-9s %-30s %9s %9s %11s %11s %9s\n", "", "", "per frame", "per frame", "ms (change)", "ms (change)", "");
  std::vector<std::pair<std::string, Figures>> results;
  for (const bool window : {true, false}) {
    if (modes != "both" && modes != (window ? "window" : "headless")) continue;
    if (window && !std::getenv("DISPLAY")) {
      std::fprintf(stderr, "page_frames: no display and no Xvfb: window left out\n");
      continue;
    }
    results.emplace_back(window ? "window" : "headless", run_apart(window, url, dir, volumes));
  }
  fs::remove_all(dir);
  std::printf("goal: <= 2 ms per frame on every page; no frame over 33 ms; peak <= 220 MB\n");
  for (const auto& [mode, f] : results)
    std::printf("%s: worst page %.2f ms main-thread CPU per frame; worst frame of a change %.1f ms CPU, %.1f ms wall; "
                "peak %.0f MB\n",
                mode.c_str(), f.worst_page_ms, f.worst_change_cpu_ms, f.worst_frame_ms, f.peak_mb);
  return 0;
}
