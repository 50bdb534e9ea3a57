// A package of about 200 MB downloaded by the shelf's downloader from tobarin-serve on
// loopback, against `curl -o` of the same files in the same run. Counters: MB/s, and for
// the downloader the growth of peak resident memory during the download.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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
  Site() {
    std::vector<std::string> names;
    for (const auto& [name, size] : kFiles) {
      write_text(volume.folder() / name, filler(size, static_cast<unsigned>(size)));
      names.push_back(name);
    }
    volume.publish_info(info_text(1, names));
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

void BM_DownloaderPackage(benchmark::State& state) {
  Site& s = site();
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
      const bool done = app.finish_request();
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
BENCHMARK(BM_DownloaderPackage)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlCommandLine(benchmark::State& state) {
  Site& s = site();
  TempDir out("bench_download_curl");
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& f : kFiles) {
      const std::string cmd = "curl -s -f -o '" + (out.path() / "file").string() + "' '" + s.address() + f.first + "'";
      if (std::system(cmd.c_str()) != 0) state.SkipWithError("curl failed");
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["MB_per_s"] = total_mb() * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_CurlCommandLine)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
