// The title-song video as a child watches it: the app's video scene at 1920×1080 in a real
// window (an Xvfb of its own when there is no display) for 6 s on the real clock at 60 frames a
// second, with the renderer the app picks (software under Xvfb, whose display has no GPU) and
// with SDL's software renderer named; beside a player playing the same file into the same Xvfb at the same size
// in the same run, interleaved: ffplay (SDL's default renderer) for the first, mpv --vo=x11 (its
// software scaling into X11 shared memory) for the second (ffplay with SDL's software renderer
// when mpv is not installed: scripts/deps --bench). Sound goes to a null device on every side.
// Figures are process CPU (user + system, from wait4): ours over the 6 s from the video's
// first picture, the players' over their whole run of 6 s.
// Run from the build tree: build/bench/window_video [rounds].
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "app/bootstrap.hpp"
#include "bench/own_display.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/render_system.hpp"
#include "engine/video/video_module.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSeconds = 6;
const std::string kAppData = std::string(TOBARIN_BINARY_DIR) + "/appdata";
const std::string kVideo = kAppData + "/StreamingAssets/vemo_b_kor_titleSong.mp4";

double rusage_s(int who) {
  rusage u{};
  getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double thread_cpu_s() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// In the child: the video scene in a window, paced as the app's window loop paces it; prints
// the process's and the main thread's CPU over the 6 s, the frames stepped and those presented.
int play_in_window() {
  engine::log::set_stderr(false);
  engine::Config& config = engine::config();
  config = engine::Config{};
  config.headless = false;
  config.screen_width = 1920;
  config.screen_height = 1080;
  config.app_data = kAppData;
  config.data_dir = "/tmp/tobarin_window_video_" + std::to_string(::getpid());
  double process = 0, main = 0;
  int frames = 0;
  std::uint64_t drawn = 0;
  {
    engine::Runtime runtime;
    runtime.resources().set_root(config.app_data);
    app::register_all_types();
    auto modules = app::start_modules(runtime, config);
    runtime.scenes().load("vemo_b_kor_Video");
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto last = Clock::now(), next = last;
    const std::size_t mark = engine::log::record_size();
    bool playing = false;
    double cpu0 = 0, main0 = 0;
    std::uint64_t drawn0 = 0;
    Clock::time_point t0;
    while (true) {
      const auto now = Clock::now();
      float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
      runtime.step(dt);
      if (!playing && engine::log::record_contains_since(mark, "OnFirstFrameReady")) {
        playing = true;
        cpu0 = rusage_s(RUSAGE_SELF);
        main0 = thread_cpu_s();
        drawn0 = engine::render::frames_presented();
        t0 = Clock::now();
      } else if (playing) {
        ++frames;
        if (Clock::now() - t0 >= std::chrono::duration<double>(kSeconds)) break;
      }
      next += step;
      std::this_thread::sleep_until(next);
      if (Clock::now() - next > std::chrono::milliseconds(250)) next = Clock::now();
      if (!playing && runtime.time().frame > 900) {
        std::fprintf(stderr, "window_video: the video did not start\n");
        return 1;
      }
    }
    process = rusage_s(RUSAGE_SELF) - cpu0;
    main = thread_cpu_s() - main0;
    drawn = engine::render::frames_presented() - drawn0;
    modules.reset();
  }
  std::system(("rm -rf '" + config.data_dir + "'").c_str());
  std::printf("%.4f %.4f %d %llu\n", process, main, frames, static_cast<unsigned long long>(drawn));
  return 0;
}

struct Run {
  double cpu = 0, main = 0;
  int frames = 0;
  unsigned long long drawn = 0;
};

// Runs `argv` with SDL_RENDER_DRIVER as given (empty: the program's own choice); its output's first line,
// and its CPU from wait4.
Run run_child(std::vector<std::string> argv, const std::string& renderer, bool ours) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    if (renderer.empty()) ::unsetenv("SDL_RENDER_DRIVER");
    else ::setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  rusage u{};
  ::wait4(pid, &status, 0, &u);
  Run r;
  if (ours) {
    std::sscanf(text.c_str(), "%lf %lf %d %llu", &r.cpu, &r.main, &r.frames, &r.drawn);
  } else {
    r.cpu = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "window_video: %s failed\n", argv[0].c_str());
  return r;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double load_average() {
  double l = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &l) != 1) l = 0;
    std::fclose(f);
  }
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (argc > 1 && std::string(argv[1]) == "--child") return play_in_window();
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  OwnDisplay display;
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "window_video: no display and no Xvfb\n");
    return 1;
  }
  const std::string self = argv[0];
  const std::vector<std::string> ffplay = {"ffplay", "-loglevel", "quiet", "-autoexit", "-t", "6",
                                           "-x", "1920", "-y", "1080", "-noborder", kVideo};
  const bool mpv = std::system("command -v mpv >/dev/null 2>&1") == 0;
  const std::vector<std::string> mpv_x11 = {"mpv", "--really-quiet", "--vo=x11", "--ao=null", "--length=6",
                                            "--geometry=1920x1080", "--no-border", "--no-config", kVideo};
  struct Side {
    const char* name;
    std::string renderer;
    std::vector<std::string> peer_argv;
    std::string peer_renderer;
    const char* peer_name;
    std::vector<double> ours, main, peer;
  };
  Side sides[] = {{"default renderer", "", ffplay, "", "ffplay", {}, {}, {}},
                  {"software renderer", "software", mpv ? mpv_x11 : ffplay, "software",
                   mpv ? "mpv --vo=x11" : "ffplay (software)", {}, {}, {}}};
  std::printf("%-6s %-18s %9s %9s %8s %8s %9s %7s %5s\n", "round", "renderer", "ours_s", "main_s", "frames", "shown",
              "peer_s", "ratio", "load");
  for (int i = 0; i < rounds; ++i)
    for (Side& s : sides) {
      const Run ours = run_child({self, "--child"}, s.renderer, true);
      const Run peer = run_child(s.peer_argv, s.peer_renderer, false);
      s.ours.push_back(ours.cpu);
      s.main.push_back(ours.main);
      s.peer.push_back(peer.cpu);
      std::printf("%-6d %-18s %9.3f %9.3f %8d %8llu %9.3f %7.2f %5.1f\n", i + 1, s.name, ours.cpu, ours.main, ours.frames,
                  ours.drawn, peer.cpu, peer.cpu > 0 ? ours.cpu / peer.cpu : 0.0, load_average());
      std::fflush(stdout);
    }
  std::printf("goal: default renderer <= 1.2 x ffplay's CPU; software renderer <= 1.0 x mpv --vo=x11's\n");
  for (const Side& s : sides)
    std::printf("%s: medians ours %.3f s (main thread %.3f s), %s %.3f s, ratio %.2f\n", s.name, median(s.ours),
                median(s.main), s.peer_name, median(s.peer), median(s.ours) / std::max(1e-9, median(s.peer)));
  return 0;
}
