// Window start-up as a child meets it: the real program launched in a window (Xvfb), from the
// launch to its first presented frame and to the intro's first picture, beside the floor: a
// minimal SDL2 program that opens a window of the same size and presents one frame. Runs
// alternate; medians are printed. Starts its own Xvfb when there is no display. Wall time on
// a shared machine: read the ratio to the floor measured in the same run.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/own_display.hpp"
#include "tests/e2e/process.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string binary(const std::string& dir, const char* name) { return std::string(TOBARIN_BINARY_DIR) + "/" + dir + "/" + name; }

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Reads the child's output (stdout and stderr) until a line holds `text`; ms since `t0`, or -1.
double until_line(ChildProcess& child, const std::string& text, Clock::time_point t0) {
  int empty = 0;  // an ended child gives nothing but empty lines
  while (empty < 100 && ms_since(t0) < 30000) {
    const std::string line = child.read_line();
    if (line.find(text) != std::string::npos) return ms_since(t0);
    empty = line.empty() ? empty + 1 : 0;
  }
  return -1;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}


}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  OwnDisplay display;
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "window_start: no display and no Xvfb\n");
    return 1;
  }
  const fs::path dir = fs::temp_directory_path() / ("tobarin_window_start_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ChildProcess serve({binary("bin", "tobarin-serve"), "--root", std::string(TOBARIN_BINARY_DIR) + "/content-server",
                      "--port", "0", "--quiet"},
                     (dir / "serve.log").string());
  const std::string url = serve.read_line();

  std::vector<double> floor_ms, first_ms, intro_ms;
  for (int i = 0; i < runs; ++i) {
    {
      const auto t0 = Clock::now();
      ChildProcess floor({binary("bench", "window_floor")}, "/dev/null");
      floor_ms.push_back(until_line(floor, "first frame", t0));
    }
    {
      fs::remove_all(dir / "data");
      const auto t0 = Clock::now();
      // stderr joins stdout, so both the first-frame and the intro's log lines arrive in order.
      ChildProcess app({binary("bin", "tobarin"), "--data-dir", (dir / "data").string(), "--service-url", url},
                       "/dev/stdout");
      first_ms.push_back(until_line(app, "render: first frame", t0));
      intro_ms.push_back(until_line(app, "OnFirstFrameReady", t0));
    }
  }
  std::printf("%-40s %10s\n", ("medians of " + std::to_string(runs) + " runs").c_str(), "ms");
  std::printf("%-40s %10.1f\n", "floor: minimal SDL2 program, first frame", median(floor_ms));
  std::printf("%-40s %10.1f\n", "tobarin: first frame", median(first_ms));
  std::printf("%-40s %10.1f\n", "tobarin: the intro's first picture", median(intro_ms));
  std::printf("%-40s %10.2f\n", "first frame / floor (goal <= 1.3)", median(first_ms) / median(floor_ms));
  std::printf("goal: the intro's first picture <= 400 ms\n");
  fs::remove_all(dir);
  return 0;
}
