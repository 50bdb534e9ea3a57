// Frame CPU of the pages a child spends most time on, as the program draws them at 1920×1080
// with the software renderer: the real program (automation, every frame drawn) on the home,
// the shelf, the sample game's title page and its game page; main-thread CPU per frame over
// 240 frames from the kernel's per-thread run time (not wall time: the machine may be busy).
// Run from the build tree (build/bench/page_frames).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/process.hpp"

namespace {

using Json = nlohmann::json;

std::string bin(const char* name) { return std::string(TOBARIN_BINARY_DIR) + "/bin/" + name; }

// CPU time of the process's main thread so far, in ms (first field of schedstat: ns on CPU).
double main_thread_cpu_ms(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  in >> ns;
  return ns / 1e6;
}

struct Driver {
  ChildProcess& app;
  Json send(const Json& request) {
    app.write_line(request.dump());
    return Json::parse(app.read_line());
  }
  bool ok(const Json& request) {
    const Json r = send(request);
    if (!r.value("ok", false)) std::fprintf(stderr, "page_frames: %s failed: %s\n", request.dump().c_str(), r.dump().c_str());
    return r.value("ok", false);
  }
  // Main-thread CPU per frame while `frames` frames are stepped (and drawn).
  double frame_ms(int frames) {
    send({{"cmd", "step"}, {"frames", 30}});  // settle: pictures decoded, tweens under way
    const double c0 = main_thread_cpu_ms(app.pid());
    send({{"cmd", "step"}, {"frames", frames}});
    return (main_thread_cpu_ms(app.pid()) - c0) / frames;
  }
};

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tobarin_page_frames_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ChildProcess serve({bin("tobarin-serve"), "--root", std::string(TOBARIN_BINARY_DIR) + "/content-server", "--port",
                      "0", "--quiet"},
                     (dir / "serve.log").string());
  const std::string url = serve.read_line();
  ChildProcess app({bin("tobarin"), "--headless", "--automation", "--screen", "1920x1080", "--data-dir",
                    (dir / "data").string(), "--service-url", url},
                   (dir / "app.log").string());
  Driver d{app};
  constexpr int kFrames = 240;
  d.ok({{"cmd", "drawing"}, {"on", true}});
  d.ok({{"cmd", "run_until"}, {"log", "OnFirstFrameReady"}, {"max_frames", 3000}});
  std::printf("%-28s %14s\n", "page (1920x1080, software)", "CPU ms/frame");
  std::printf("%-28s %14.2f\n", "intro video", d.frame_ms(kFrames));
  d.ok({{"cmd", "run_until"}, {"scene", "vemo_b_kor_Home"}, {"max_frames", 3000}});  // the intro ends by itself
  std::printf("%-28s %14.2f\n", "home", d.frame_ms(kFrames));
  d.ok({{"cmd", "tap"}, {"path", "Shelf_Btn"}});
  d.ok({{"cmd", "run_until"}, {"scene", "vemo_b_kor_Main"}, {"max_frames", 3000}});
  std::printf("%-28s %14.2f\n", "shelf", d.frame_ms(kFrames));
  d.ok({{"cmd", "tap"}, {"path", "Page_0/Items/Book_01/Play_Btn"}});
  d.ok({{"cmd", "run_until"}, {"scene", "vemo_b_kor_Contaner"}, {"max_frames", 3000}});
  d.ok({{"cmd", "run_until"}, {"object", "*/Next_Glow"}, {"active", true}, {"max_frames", 3600}});
  std::printf("%-28s %14.2f\n", "game 1, title page", d.frame_ms(kFrames));
  d.ok({{"cmd", "tap"}, {"path", "*/Next_Btn"}});
  d.ok({{"cmd", "run_until"}, {"object", "Page_1"}, {"max_frames", 120}});
  std::printf("%-28s %14.2f\n", "game 1, game page", d.frame_ms(kFrames));
  std::printf("goal: <= 2 ms per frame on the shelf and the game pages\n");
  d.send({{"cmd", "quit"}});
  app.wait();
  fs::remove_all(dir);
  return 0;
}
