// tobarin-pack: builds the app data (scenes, art, sounds, videos, the built-in game root),
// the content server tree (volume packages and info files) and the service replies.
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "tools/pack/pipeline.hpp"
#include "tools/pack/pronunciation.hpp"

namespace {

// Returns the exit code for a bad command line, so callers can return its result directly; a null
// problem prints the usage alone.
int usage(const char* problem) {
  if (problem) std::fprintf(stderr, "tobarin-pack: %s\n", problem);
  std::fprintf(stderr,
               "usage: tobarin-pack --assets DIR --app-data DIR --server DIR --work DIR [--jobs N]\n"
               "                    [--text-font TTF] [--emoji-font TTF]\n"
               "       tobarin-pack --pronounce TEXT\n");
  return 2;
}

}  // namespace

// Exits with 0 on success, 1 when the run reported errors and 2 for a bad command line.
int main(int argc, char** argv) {
  tobarin::pack::PackOptions o;
  // hardware_concurrency may return 0 when the count is unknown. --jobs has the same floor of one.
  o.jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") return usage(nullptr), 0;
    // From here on an option needs a value, so a lone unknown option at the end is reported as a
    // missing value.
    if (i + 1 >= argc) return usage(("missing value after " + a).c_str());
    const std::string v = argv[++i];
    // Answers at once, before the directories are required; options after it are not looked at.
    if (a == "--pronounce") return std::printf("%s\n", tobarin::pack::standard_pronunciation(v).c_str()), 0;
    if (a == "--assets") o.assets = v;
    else if (a == "--app-data") o.app_data = v;
    else if (a == "--server") o.server = v;
    else if (a == "--work") o.work = v;
    else if (a == "--jobs") o.jobs = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
    else if (a == "--text-font") o.fonts.text = v;
    else if (a == "--emoji-font") o.fonts.emoji = v;
    else return usage(("unknown option " + a).c_str());
  }
  if (o.assets.empty() || o.app_data.empty() || o.server.empty() || o.work.empty())
    return usage("--assets, --app-data, --server and --work are required");

  const auto report = tobarin::pack::run_pack(o);
  for (const auto& e : report.errors) std::fprintf(stderr, "tobarin-pack: error: %s\n", e.c_str());
  std::string volumes;
  // Volumes 1, 2 and 3 are shown as "1,2,3".
  for (int v : report.volumes) volumes += (volumes.empty() ? "" : ",") + std::to_string(v);
  std::printf("tobarin-pack: built %d, up to date %d, volumes listed [%s]\n", report.built, report.up_to_date,
              volumes.c_str());
  // Errors do not suppress the summary above; they show in the exit code.
  return report.errors.empty() ? 0 : 1;
}
