// The title-song video scene as the app plays it, 1920×1080, every frame drawn with the software
// renderer, paced at 60 frames a second on the real clock with the sound taken by the sound
// device (SDL's dummy driver): main-thread CPU per frame (mean, p50, p99) and the whole
// process's CPU over 6 s of playback, beside ffmpeg decoding the same 6 s and scaling them to
// 1920×1080 on one thread in the same run. CPU time, not wall time: the machine may be busy.
// The process's CPU is also split by thread: main, video decoding, the sound device.
// Run from the build tree (build/bench/video_frame).
#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/bootstrap.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/render/render_system.hpp"
#include "engine/video/video_module.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSeconds = 6;
const std::string kAppData = std::string(TOBARIN_BINARY_DIR) + "/appdata";
const std::string kVideo = kAppData + "/StreamingAssets/vemo_b_kor_titleSong.mp4";

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double rusage_s(int who) {
  rusage u{};
  getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU seconds on each of this process's threads so far, by thread (the kernel's run time).
std::map<int, double> thread_cpu_s() {
  std::map<int, double> times;
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return times;
  while (const dirent* e = readdir(dir)) {
    const int tid = std::atoi(e->d_name);
    if (tid <= 0) continue;
    std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/schedstat");
    double ns = 0;
    if (in >> ns) times[tid] = ns / 1e9;
  }
  closedir(dir);
  return times;
}

std::string thread_name(int tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// CPU seconds ffmpeg needs to decode 6 s of the file and scale them to 1920×1080 on one thread.
double ffmpeg_cpu() {
  const double before = rusage_s(RUSAGE_CHILDREN);
  const std::string cmd = "ffmpeg -loglevel error -threads 1 -i '" + kVideo +
                          "' -t 6 -filter_threads 1 -vf scale=1920:1080 -an -f null - >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "video_frame: ffmpeg failed\n");
  return rusage_s(RUSAGE_CHILDREN) - before;
}

struct Result {
  double mean = 0, p50 = 0, p99 = 0, process_cpu = 0;
  double main_cpu = 0, decode_cpu = 0, sound_cpu = 0;  // the process's CPU by thread
  std::size_t frames = 0;
};

Result play_once() {
  engine::log::set_stderr(false);
  engine::Config& config = engine::config();
  config = engine::Config{};
  config.headless = true;
  config.screen_width = 1920;
  config.screen_height = 1080;
  config.app_data = kAppData;
  config.data_dir = "/tmp/tobarin_video_frame_" + std::to_string(::getpid());
  Result result;
  {
    engine::Runtime runtime;
    runtime.resources().set_root(config.app_data);
    app::register_all_types();
    auto modules = app::start_modules(runtime, config);
    // As in a window: every frame drawn, the sound device takes the sound, the sound is the clock.
    engine::render::set_headless_drawing(true);
    engine::video::settings().virtual_clock = false;
    std::string error;
    if (!engine::audio::mixer().open_device(error)) std::fprintf(stderr, "video_frame: no sound device: %s\n", error.c_str());
    runtime.scenes().load("vemo_b_kor_Video");

    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::kFixedStep));
    auto last = Clock::now(), next = last;
    std::vector<double> frame_ms;
    const std::size_t mark = engine::log::record_size();
    bool playing = false;
    double cpu0 = 0;
    std::map<int, double> threads0;
    Clock::time_point t0;
    while (true) {
      const auto now = Clock::now();
      float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
      const double c0 = thread_cpu_ms();
      runtime.step(dt);
      const double c1 = thread_cpu_ms();
      if (!playing && engine::log::record_contains_since(mark, "OnFirstFrameReady")) {
        playing = true;
        cpu0 = rusage_s(RUSAGE_SELF);
        threads0 = thread_cpu_s();
        t0 = Clock::now();
      } else if (playing) {
        frame_ms.push_back(c1 - c0);
        if (Clock::now() - t0 >= std::chrono::duration<double>(kSeconds)) break;
      }
      next += step;
      std::this_thread::sleep_until(next);
      if (Clock::now() - next > std::chrono::milliseconds(250)) next = Clock::now();
      if (!playing && runtime.time().frame > 600) {
        std::fprintf(stderr, "video_frame: the video did not start\n");
        break;
      }
    }
    result.process_cpu = rusage_s(RUSAGE_SELF) - cpu0;
    const int main_tid = static_cast<int>(::gettid());
    for (const auto& [tid, s] : thread_cpu_s()) {
      const double used = s - (threads0.count(tid) ? threads0[tid] : 0.0);
      const std::string name = thread_name(tid);
      if (tid == main_tid) result.main_cpu += used;
      else if (name == "video-decode") result.decode_cpu += used;
      else if (name.rfind("SDLAudio", 0) == 0) result.sound_cpu += used;
    }
    modules.reset();
    if (!frame_ms.empty()) {
      result.frames = frame_ms.size();
      for (double v : frame_ms) result.mean += v;
      result.mean /= static_cast<double>(frame_ms.size());
      std::sort(frame_ms.begin(), frame_ms.end());
      result.p50 = frame_ms[frame_ms.size() / 2];
      result.p99 = frame_ms[std::min(frame_ms.size() - 1, frame_ms.size() * 99 / 100)];
    }
  }
  std::system(("rm -rf '" + config.data_dir + "'").c_str());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::printf("%-4s %8s %8s %8s %8s %10s %8s %8s %8s %10s %7s\n", "run", "frames", "mean_ms", "p50_ms", "p99_ms",
              "proc_cpu_s", "main_s", "decode_s", "sound_s", "ffmpeg_s", "ratio");
  for (int i = 0; i < runs; ++i) {
    const Result r = play_once();
    const double peer = ffmpeg_cpu();
    std::printf("%-4d %8zu %8.2f %8.2f %8.2f %10.3f %8.3f %8.3f %8.3f %10.3f %7.2f\n", i + 1, r.frames, r.mean, r.p50,
                r.p99, r.process_cpu, r.main_cpu, r.decode_cpu, r.sound_cpu, peer, peer > 0 ? r.process_cpu / peer : 0.0);
  }
  std::printf("goal: mean main-thread CPU per frame <= 3 ms; process CPU / ffmpeg <= 1.5\n");
  return 0;
}
