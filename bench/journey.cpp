// Whole-journey timings of the real program against tobarin-serve on loopback: launch to the
// intro's first frame, each scene change up to the new scene's first drawn frame, resident
// memory per scene, the sample game played to its end popup. Every frame is drawn, as in a
// window. Prints a table; run it from the build tree (build/bench/journey).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/process.hpp"
#include "tests/e2e/sample_game_play.hpp"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string bin(const char* name) { return std::string(TOBARIN_BINARY_DIR) + "/bin/" + name; }

// "VmRSS" or "VmHWM" of a process in MB.
double memory_mb(pid_t pid, const char* key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
  return 0;
}

struct Driver {
  ChildProcess& app;
  Json send(const Json& request) {
    app.write_line(request.dump());
    return Json::parse(app.read_line());
  }
  double ms_until(const Json& request) {
    const auto t0 = Clock::now();
    Json r = send(request);
    if (!r.value("ok", false)) std::fprintf(stderr, "journey: %s failed: %s\n", request.dump().c_str(), r.dump().c_str());
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
};

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tobarin_journey_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ChildProcess serve({bin("tobarin-serve"), "--root", std::string(TOBARIN_BINARY_DIR) + "/content-server", "--port",
                      "0", "--quiet"},
                     (dir / "serve.log").string());
  const std::string url = serve.read_line();

  const auto launch = Clock::now();
  ChildProcess app({bin("tobarin"), "--headless", "--automation", "--data-dir", (dir / "data").string(),
                    "--service-url", url},
                   (dir / "app.log").string());
  Driver d{app};
  d.send({{"cmd", "drawing"}, {"on", true}});
  d.send({{"cmd", "run_until"}, {"log", "OnFirstFrameReady"}, {"max_frames", 3000}});
  const double first_frame = std::chrono::duration<double, std::milli>(Clock::now() - launch).count();
  std::printf("%-34s %9s %12s\n", "step", "ms", "RSS MB");
  std::printf("%-34s %9.1f %12.1f\n", "launch to the intro's first frame", first_frame, memory_mb(app.pid(), "VmRSS"));

  struct Change {
    const char* name;
    Json action;
    const char* scene;
  };
  const Change changes[] = {
      {"intro -> home (through loading)", {{"cmd", "tap"}, {"path", "Touch"}}, "vemo_b_kor_Home"},
      {"home -> shelf (through loading)", {{"cmd", "tap"}, {"path", "Shelf_Btn"}}, "vemo_b_kor_Main"},
      {"shelf -> game 1 (container)", {{"cmd", "tap"}, {"path", "Page_0/Items/Book_01/Play_Btn"}}, "vemo_b_kor_Contaner"},
      {"game -> home (through loading)", {{"cmd", "tap"}, {"path", "Home_Btn"}}, "vemo_b_kor_Home"},
      {"home -> title song (through loading)", {{"cmd", "tap"}, {"path", "TitleSong_Btn"}}, "vemo_b_kor_Video"},
  };
  for (const auto& c : changes) {
    d.send({{"cmd", "step"}, {"frames", 20}});
    // The change itself: from the frame that asks for the scene load (buttons first play their
    // touch sound) to the new scene's first drawn frame.
    const auto before = d.send({{"cmd", "logs"}, {"since", 0}})["next"];
    d.send(c.action);
    if (d.send({{"cmd", "logs"}, {"since", before}}).dump().find("Load Scene:") == std::string::npos)
      d.ms_until({{"cmd", "run_until"}, {"log", "Load Scene:"}, {"max_frames", 600}});
    const auto t0 = Clock::now();
    d.ms_until({{"cmd", "run_until"}, {"scene", c.scene}, {"max_frames", 3000}});
    d.send({{"cmd", "step"}, {"frames", 1}});  // the new scene's first frame, drawn
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::printf("%-34s %9.1f %12.1f\n", c.name, ms, memory_mb(app.pid(), "VmRSS"));
    if (std::string(c.scene) == "vemo_b_kor_Contaner") {
      const auto p0 = Clock::now();
      const std::string failed = sample_game::play_to_end_popup([&](const Json& r) { return d.send(r); });
      if (!failed.empty()) std::fprintf(stderr, "journey: the game did not end: %s\n", failed.c_str());
      d.send({{"cmd", "step"}, {"frames", 240}});
      const double play = std::chrono::duration<double, std::milli>(Clock::now() - p0).count();
      std::printf("%-34s %9.1f %12.1f\n", "game played to its end popup", play, memory_mb(app.pid(), "VmRSS"));
    }
  }
  std::printf("%-34s %9s %12.1f\n", "peak resident memory", "", memory_mb(app.pid(), "VmHWM"));
  d.send({{"cmd", "quit"}});
  app.wait();
  fs::remove_all(dir);
  return 0;
}
