// The browser's HTTP client checked in the page: one step per frame, each check's outcome
// handed to the test as JSON (window.netCheck). The test names the files on the query string.
#include <emscripten.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/http.hpp"
#include "engine/net/resume_file.hpp"

namespace {

using engine::net::Client;
using engine::net::DownloadOptions;
using engine::net::Request;
using Json = nlohmann::json;
namespace fs = std::filesystem;

std::string g_origin;
std::string g_bundle;  // a content path of several ranges
std::unique_ptr<Client> g_client;
Json g_results = Json::object();

EM_JS(void, hand_results, (const char* json), { window.netCheck = JSON.parse(UTF8ToString(json)); });
EM_JS(int, syncs_done, (), { return Module.tobarinSyncs || 0; });
// The next sync the client asks for (after a whole range is in) cuts the download there: a
// step a frame could come too late, when the rest arrives between two frames.
EM_JS(void, cut_at_next_sync, (), {
  const sync = Module.tobarinSyncData;
  Module.tobarinSyncData = function() {
    Module.tobarinSyncData = sync;
    Module._net_check_cut();
    if (sync) sync();
  };
});

Json describe(const Request& r) {
  std::error_code ec;
  return {{"status", r.status()},
          {"error", r.error()},
          {"sha256", r.sha256()},
          {"resumed_from", r.resumed_from()},
          {"received", r.bytes_received()},
          {"expected", r.bytes_expected()},
          {"text", r.text().substr(0, 200)},
          {"file_exists", !r.file().empty() && fs::exists(r.file(), ec)},
          {"part_exists", !r.file().empty() && fs::exists(engine::net::detail::part_path(r.file()), ec)}};
}

// A step runs once a frame until it says it is through.
std::vector<std::function<bool()>> g_steps;
std::shared_ptr<Request> g_a, g_b, g_c;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void net_check_cut() {
  if (g_a) g_a->cancel();
}

namespace {

void add_steps() {
  const DownloadOptions resumable{true, true};
  const std::string bundle = g_origin + g_bundle;
  g_steps = {
      [] {
        g_a = g_client->get(g_origin + "/service/version.aspx?appid=3225");
        g_b = g_client->post_form(g_origin + "/service/nothing-here.aspx", {{"name", "토바린 a&b"}});
        g_c = g_client->download(g_origin + "/content/nowhere.bundle", "/data/check/nowhere.bundle", nullptr,
                                 DownloadOptions{true, true});
        return true;
      },
      [] {
        if (!g_a->is_done() || !g_b->is_done() || !g_c->is_done()) return false;
        g_results["get"] = describe(*g_a);
        g_results["post_404"] = describe(*g_b);
        g_results["download_404"] = describe(*g_c);
        return true;
      },
      // A download cut off once its first range is in keeps that range for the next one.
      [bundle, resumable] {
        g_a = g_client->download(bundle, "/data/check/cut.bundle", nullptr, resumable);
        cut_at_next_sync();
        return true;
      },
      [bundle, resumable] {
        if (!g_a->is_done()) return false;
        g_results["cancelled"] = describe(*g_a);
        g_a = g_client->download(bundle, "/data/check/cut.bundle", nullptr, resumable);
        return true;
      },
      [] {
        if (!g_a->is_done()) return false;
        g_results["resumed"] = describe(*g_a);
        return true;
      },
      // A kept part of another version of the file (its validator is stale): the whole file again.
      [bundle, resumable] {
        std::error_code ec;
        fs::remove("/data/check/stale.bundle", ec);
        std::FILE* part = std::fopen(engine::net::detail::part_path("/data/check/stale.bundle").c_str(), "wb");
        std::fputs("bytes of an older version", part);
        std::fclose(part);
        engine::net::detail::write_resume_note("/data/check/stale.bundle", bundle, "\"an-older-version\"");
        g_a = g_client->download(bundle, "/data/check/stale.bundle", nullptr, resumable);
        // One behind it, started by the first's end, as the downloader chains a volume's files.
        g_b = g_client->download(g_origin + "/service/version.aspx?appid=3225", "/data/check/after.json", g_a.get());
        return true;
      },
      [] {
        if (!g_a->is_done() || !g_b->is_done()) return false;
        g_results["stale_part"] = describe(*g_a);
        g_results["after"] = describe(*g_b);
        return true;
      },
  };
}

void frame() {
  g_client->poll();
  while (!g_steps.empty()) {
    if (!g_steps.front()()) return;
    g_steps.erase(g_steps.begin());
  }
  g_results["syncs_done"] = syncs_done();
  hand_results(g_results.dump().c_str());
  emscripten_cancel_main_loop();
}

}  // namespace

int main() {
  g_origin = emscripten_run_script_string("location.origin");
  g_bundle = emscripten_run_script_string("new URLSearchParams(location.search).get('bundle') || ''");
  std::error_code ec;
  // What an earlier visit of the page left in the data folder (kept in IndexedDB).
  Json found = Json::array();
  for (const auto& e : fs::directory_iterator("/data/check", ec)) found.push_back(e.path().filename().string());
  g_results["found_at_start"] = found;
  fs::create_directories("/data/check", ec);
  g_client = std::make_unique<Client>();
  add_steps();
  emscripten_set_main_loop(frame, 0, false);
}
