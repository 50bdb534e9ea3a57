// Costs of the network and preference services on the frame: polling the HTTP client,
// a loopback request from start to delivery, and an atomic preference write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/net/http.hpp"
#include "engine/store/preferences.hpp"
#include "tests/engine/net/loopback_server.hpp"

namespace {

test_support::LoopbackServer& server() {
  static test_support::LoopbackServer s{[](httplib::Server& h) {
    h.Get("/kb", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(1024, 'x'), "text/plain"); });
  }};
  return s;
}

// One poll per frame with N requests in flight (held by a peer that never answers).
void BM_PollWithRequestsInFlight(benchmark::State& state) {
  static test_support::SilentListener silent;
  engine::net::Client client;
  std::vector<std::shared_ptr<engine::net::Request>> held;
  for (int i = 0; i < state.range(0); ++i) held.push_back(client.get(silent.url("/")));
  for (auto _ : state) client.poll();
  state.counters["in_flight"] = static_cast<double>(client.in_flight());
  for (auto& r : held) r->cancel();
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(0)->Arg(1)->Arg(16);

// A GET from submission to the result seen by poll (the poll loop spins).
void BM_LoopbackGet(benchmark::State& state) {
  engine::net::Client client;
  const std::string url = state.range(0) == 1 ? server().url("/kb") : server().url("/fault/huge?bytes=1048576");
  for (auto _ : state) {
    auto r = client.get(url);
    while (!r->is_done()) client.poll();
    if (r->failed()) state.SkipWithError(r->error().c_str());
  }
}
BENCHMARK(BM_LoopbackGet)->Arg(1)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Changing one key and writing the file (temp file, fsync, backup link, rename, folder fsync).
void BM_PreferenceFlush(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("tobarin_bench_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    engine::store::PreferenceStore prefs(dir / "preferences.json");
    for (int i = 0; i < state.range(0); ++i) prefs.set("key" + std::to_string(i), "[0,0,0,0,0,0,0,0,0,0,0,0]");
    int n = 0;
    for (auto _ : state) {
      prefs.set("IsMute", (++n & 1) ? "True" : "False");
      if (!prefs.flush()) state.SkipWithError("flush failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceFlush)->Arg(6)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
