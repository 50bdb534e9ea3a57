// Frame CPU of the pages a child spends most time on, as the app draws them at 1920×1080 and
// paces them (60 frames a second on the real clock), in a
// window (under Xvfb, with the renderer the app picks: software, as the display has no GPU;
// SDL_RENDER_DRIVER=opengl for Mesa's OpenGL) and headless with every frame drawn: the app's modules in this process, driven through
// the automation protocol, sound into SDL's dummy device. The intro, the home, the shelf, then
// every volume downloaded from tobarin-serve on loopback and played to its title page and its
// game page; and the journey's other scene changes: start-up to the intro, the intro to the
// home, the home to the title song, the gallery and the parents' corner and back, the shelf to a
// song's video and back, the sample game from its end popup back to the shelf. For each page:
// main-thread CPU per frame over 240 frames (the thread's CPU clock: the machine may be busy),
// for each change the worst single frame from the tap to 60 frames after the page is up
// (main-thread CPU, and wall time; every frame counts, a tap's own too), and each volume's peak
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
#include "tests/e2e/sample_game_play.hpp"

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
    config.parental_gate = false;  // the parents' corner opens at a tap
    runtime_.resources().set_root(config.app_data);
    app::register_all_types();
    modules_ = app::start_modules(runtime_, config);
    // Every frame, whoever steps it (a paced step or a tap's frames), timed from its start to
    // the end of its last phase (this hook comes after the modules' own).
    runtime_.add_hook(engine::Phase::finish, [this] { end_frame(); });
    if (!window) engine::render::set_headless_drawing(true);
  }
  ~Session() { modules_.reset(); }

  Json send(const Json& request) {
    mark();
    return Json::parse(engine::automation::handle_line(runtime_, request.dump()));
  }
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
  void paced_step() {
    mark();
    runtime_.step(engine::kFixedStep);
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::kFixedStep));
    const auto now = Clock::now();
    if (next_ < now - std::chrono::milliseconds(250)) next_ = now;
    std::this_thread::sleep_until(next_);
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
  bool in_scene(const char* name) { return runtime_.scenes().active().name() == name; }

  // Main-thread and process CPU per frame over `frames` frames, after 30 to settle.
  std::pair<double, double> frame_ms(int frames = kFrames) {
    for (int i = 0; i < 30; ++i) paced_step();
    const double c0 = thread_cpu_ms(), p0 = process_cpu_ms();
    for (int i = 0; i < frames; ++i) paced_step();
    return {(thread_cpu_ms() - c0) / frames, (process_cpu_ms() - p0) / frames};
  }
  // A page change: `action` (null: none, the change comes by itself), then paced frames until
  // `done` holds and 60 more; the worst single frame among all of them.
  template <class Done>
  Worst change(const Json& action, Done done, int max_frames = 3000) {
    worst_ = {};
    if (!action.is_null()) ok(action);
    int n = 0;
    while (!done() && n++ < max_frames) paced_step();
    if (n > max_frames) std::fprintf(stderr, "page_frames: %s did not finish\n", action.dump().c_str());
    for (int i = 0; i < 60; ++i) paced_step();
    return worst_;
  }

 private:
  void mark() {
    frame_cpu0_ = thread_cpu_ms();
    frame_wall0_ = Clock::now();
  }
  void end_frame() {
    worst_.cpu_ms = std::max(worst_.cpu_ms, thread_cpu_ms() - frame_cpu0_);
    worst_.wall_ms = std::max(worst_.wall_ms, ms_since(frame_wall0_));
    mark();  // the next frame of a tap starts here
  }

  engine::Runtime runtime_;
  std::unique_ptr<engine::ModuleScope> modules_;
  Clock::time_point next_ = Clock::now();
  double frame_cpu0_ = 0;
  Clock::time_point frame_wall0_;
  Worst worst_;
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
  const std::size_t log_start = engine::log::record_size();
  Session s(window, url, dir / "data");
  auto note = [&](const std::string& page, std::pair<double, double> ms, Worst w, double peak = 0) {
    row(mode, page, ms, w, peak);
    f.worst_page_ms = std::max(f.worst_page_ms, ms.first);
    f.worst_change_cpu_ms = std::max(f.worst_change_cpu_ms, w.cpu_ms);
    f.worst_frame_ms = std::max(f.worst_frame_ms, w.wall_ms);
    f.peak_mb = std::max(f.peak_mb, peak);
  };
  auto scene_is = [&](const char* name) { return [&s, name] { return s.in_scene(name); }; };
  auto tap = [](const std::string& path) { return Json{{"cmd", "tap"}, {"path", path}}; };
  // From the first frame to the intro's first picture.
  Worst w = s.change(nullptr, [&] { return engine::log::record_contains_since(log_start, "OnFirstFrameReady"); });
  note("start-up -> intro", s.frame_ms(), w);  // the intro video's own frames
  w = s.change(nullptr, scene_is("vemo_b_kor_Home"), 6000);  // the intro ends by itself
  note("intro -> home", s.frame_ms(), w);
  const struct {
    const char* to;
    const char* button;
    const char* scene;
    const char* back;
  } corners[] = {
      // The title song from the home has no back button: its end popup leads home.
      {"title song", "TitleSong_Btn", "vemo_b_kor_Video", "Leave_Btn"},
      {"gallery", "Gallery_Btn", "vemo_b_kor_Gallery", "Home_Btn"},
      {"parents' corner", "Parents_Btn", "vemo_b_kor_Parents", "Home_Btn"},
  };
  for (const auto& c : corners) {
    note(std::string("home -> ") + c.to, {}, s.change(tap(c.button), scene_is(c.scene)));
    s.paced_until([&] { return s.active(c.back); }, 1200);
    note(std::string(c.to) + " -> home", {}, s.change(tap(c.back), scene_is("vemo_b_kor_Home")));
  }
  w = s.change(tap("Shelf_Btn"), scene_is("vemo_b_kor_Main"));
  note("home -> shelf", s.frame_ms(), w);
  for (const int v : volumes) {
    char nn[3];
    std::snprintf(nn, sizeof nn, "%02d", v);
    const std::string game = std::string("game ") + nn;
    const std::string book = std::string("Page_0/Items/Book_") + nn;
    s.paced_until([&] { return s.active(book + "/Play_Btn") || s.active(book + "/Download_Btn"); }, 600);
    if (s.active(book + "/Download_Btn")) {
      s.ok(tap(book + "/Download_Btn"));
      s.ok({{"cmd", "run_until"}, {"object", book + "/Play_Btn"}, {"active", true}, {"max_frames", 6000}});
    }
    reset_peak();
    w = s.change(tap(book + "/Play_Btn"), [&] { return s.active("Page_0/Next_Glow"); });
    note(game + ", title page", s.frame_ms(), w);
    w = s.change(tap("*/Next_Btn"), [&] { return s.active("Page_1"); });
    note(game + ", game page", s.frame_ms(), w, status_mb("VmHWM:"));
    note(game + " -> home", {}, s.change(tap("Home_Btn"), scene_is("vemo_b_kor_Home")));
    note("home -> shelf", {}, s.change(tap("Shelf_Btn"), scene_is("vemo_b_kor_Main")));
  }
  // The sample game once more, played to its end popup, then back to the shelf.
  s.paced_until([&] { return s.active("Page_0/Items/Book_01/Play_Btn"); }, 600);
  note("shelf -> game 01 again", {}, s.change(tap("Page_0/Items/Book_01/Play_Btn"), [&] { return s.active("Page_0/Next_Glow"); }));
  const std::string failed = sample_game::play_to_end_popup([&](const Json& r) { return s.send(r); });
  if (!failed.empty()) std::fprintf(stderr, "page_frames: the sample game did not end: %s\n", failed.c_str());
  for (int i = 0; i < 120; ++i) s.paced_step();  // the end popup's sounds and effects
  note("game 01 end -> shelf", {}, s.change(tap("Back_Btn"), scene_is("vemo_b_kor_Main")));
  // A song's video from the shelf's second tab.
  const std::string song = "Page_1/Items/Song_01";
  s.ok(tap("Tab_1"));
  if (!s.paced_until([&] { return s.active(song + "/Play_Btn"); }, 600))
    std::fprintf(stderr, "page_frames: the song tab did not open\n");
  note("shelf -> a song's video", {}, s.change(tap(song + "/Play_Btn"), scene_is("vemo_b_kor_Video")));
  note("song's video -> shelf", {}, s.change(tap("Back_Btn"), scene_is("vemo_b_kor_Main")));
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
