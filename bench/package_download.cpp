// A package of about 200 MB downloaded by the shelf's downloader from tobarin-serve on
// loopback (with its check list, as shipped, and without), the app stepped at 60 frames a
// second as in a window, against one curl process fetching the same files into files of
// their own in the same run. Counters: MB/s, and for the downloader the growth of peak
// resident memory during the download.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/content/content_app.hpp"
#include "tests/content/content_site.hpp"

namespace {

using namespace content_test;

constexpr std::size_t kMB = 1 << 20;
// The package: one large file and a few smaller ones, 200 MB in all.
const std::vector<std::pair<std::string, std::size_t>> kFiles = {
    {VolumeSite::kBundle, 140 * kMB}, {"sound/voice.dat", 40 * kMB}, {"movie/a.dat", 12 * kMB}, {"movie/b.dat", 8 * kMB}};

double total_mb() {
  std::size_t n = 0;
  for (const auto& f : kFiles) n += f.second;
  return static_cast<double>(n) / static_cast<double>(kMB);
}

struct Site {
  TempDir tmp{"bench_download"};
  VolumeSite volume{tmp.path() / "server"};
  std::unique_ptr<tobarin::serve::ContentServer> server;
  std::vector<std::string> files;
  // With the check list, as tobarin-pack publishes every volume, each file is hashed as it
  // arrives; without it (older servers), nothing is.
  void set_check_list(bool on) {
    if (on)
      volume.publish_manifest(files);
    else
      fs::remove(volume.folder() / "AssetBundleInfo.sha256");
  }
  Site() {
    std::vector<std::string> names;
    for (const auto& [name, size] : kFiles) {
      names.push_back(name);
      if (name != VolumeSite::kBundle) {
        write_text(volume.folder() / name, filler(size, static_cast<unsigned>(size)));
        continue;
      }
      // The package itself is a real one (the downloader opens it before the swap): the game
      // root and a picture-sized stored entry that brings it to its size.
      const fs::path work = tmp.path() / "work";
      const fs::path doc = work / "Game" / (std::string(VolumeSite::kRoot) + ".json");
      write_text(doc, game_root_document(VolumeSite::kRoot, "v1"));
      write_text(work / "art.png", filler(size, static_cast<unsigned>(size)));
      tobarin::pack::write_bundle(volume.folder() / name, {{"Game/" + std::string(VolumeSite::kRoot) + ".json", doc},
                                                           {"Art/art.png", work / "art.png"}});
    }
    volume.publish_info(info_text(1, names));
    files = names;
    tobarin::serve::ServeOptions o;
    o.root = volume.root();
    o.quiet = true;
    server = std::make_unique<tobarin::serve::ContentServer>(std::move(o));
    server->start();
  }
  std::string address() const { return server->url() + "/content/" + VolumeSite::kPath; }
};

Site& site() {
  static Site s;
  return s;
}

long status_kb(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
  return 0;
}

// Argument 1: the server publishes the package's check list.
void BM_DownloaderPackage(benchmark::State& state) {
  Site& s = site();
  s.set_check_list(state.range(0) != 0);
  double seconds = 0, growth_mb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TempDir data("bench_download_data");
    {
      ContentApp app(data.path());
      const std::string root = s.server->url() + "/content/";
      app.launch(engine::Config{}, ContentApp::with_prepare([root](DataManager& dm) {
                   dm.webFileAddress = root;
                   dm.subPath[4] = VolumeSite::kPath;
                 }));
      std::ofstream("/proc/self/clear_refs") << "5";  // peak resident size starts again from here
      const long before_kb = status_kb("VmRSS:");
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      app.request_volume_5();
      const bool done = app.finish_request_at_frame_rate();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.PauseTiming();
      growth_mb = std::max(growth_mb, static_cast<double>(status_kb("VmHWM:") - before_kb) / 1024.0);
      if (!done || app.app_state()->bookDownLoadList[4] != 1) state.SkipWithError("download did not finish");
      app.stop();
    }
    state.ResumeTiming();
  }
  state.counters["MB_per_s"] = total_mb() * static_cast<double>(state.iterations()) / seconds;
  state.counters["peak_rss_growth_MB"] = growth_mb;
}
BENCHMARK(BM_DownloaderPackage)->ArgName("check_list")->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlCommandLine(benchmark::State& state) {
  Site& s = site();
  TempDir out("bench_download_curl");
  double seconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(out.path());
    std::string cmd = "curl -s -f --create-dirs";
    for (const auto& f : kFiles) cmd += " -o '" + (out.path() / f.first).string() + "' '" + s.address() + f.first + "'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("curl failed");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["MB_per_s"] = total_mb() * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_CurlCommandLine)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
