#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/pack/art.hpp"

namespace tobarin::pack {

struct PackOptions {
  std::filesystem::path assets;    // sources (scenes, art, sound, video, games, service.json)
  std::filesystem::path app_data;  // the app's read-only data
  std::filesystem::path server;    // the content server tree (service replies, volume folders)
  std::filesystem::path work;      // intermediate files and the build state
  unsigned jobs = 2;
  Fonts fonts;
};

struct PackReport {
  int built = 0;       // outputs written in this run
  int up_to_date = 0;  // outputs left as they were
  std::vector<int> volumes;  // volumes listed in the service replies
  std::vector<std::string> errors;
};

// Builds everything that is missing or out of date. Errors name the source and item.
PackReport run_pack(const PackOptions& options);

// The volume folder name: two digits.
std::string volume_folder(int volume);

}  // namespace tobarin::pack
