/*
 * Fills each folder setting that is still empty, from the environment first and otherwise from the
 * home folder or the place of the running binary. Settings that already have a value are left
 * alone, and no folder is created here.
 */
#include "app/paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace app {
namespace fs = std::filesystem;
namespace {

// Unset and set-to-nothing both come back empty, so callers have one case to test.
std::string env_or_empty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

fs::path home_dir() {
  std::string home = env_or_empty("HOME");
  return home.empty() ? fs::temp_directory_path() : fs::path(home);
}

fs::path executable_dir(const char* argv0) {
  std::error_code ec;
  // The link names the real binary even when the program was started through PATH or a symlink;
  // argv0 serves only when the link cannot be read.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) self = fs::absolute(argv0, ec);
  return self.parent_path();
}

// XDG_PICTURES_DIR from the user-dirs file ("$HOME/..." or an absolute path); empty without.
std::string xdg_pictures_dir() {
  const std::string config_home = env_or_empty("XDG_CONFIG_HOME");
  const fs::path file = (config_home.empty() ? home_dir() / ".config" : fs::path(config_home)) / "user-dirs.dirs";
  std::ifstream in(file);
  constexpr std::string_view key = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key)) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // "$HOME/Bilder" loses 6 characters and becomes "Bilder" below the home folder. The slash must
    // go as well, because appending an absolute path would replace the home folder instead of
    // extending it. A bare "$HOME" loses 5 and leaves the home folder itself.
    if (value.starts_with("$HOME")) return (home_dir() / value.substr(value.starts_with("$HOME/") ? 6 : 5)).string();
    if (value.starts_with("/")) return value;
  }
  return {};
}

}  // namespace

void resolve_default_paths(engine::Config& config, const char* argv0) {
  if (config.data_dir.empty()) {
    const std::string xdg = env_or_empty("XDG_DATA_HOME");
    const fs::path base = xdg.empty() ? home_dir() / ".local" / "share" : fs::path(xdg);
    config.data_dir = (base / "tobarin").string();
  }
  if (config.app_data.empty()) {
    const fs::path dir = executable_dir(argv0);
    std::error_code ec;
    for (const fs::path& candidate : {dir / "appdata", dir.parent_path() / "appdata",
                                      dir.parent_path() / "share" / "tobarin" / "appdata"}) {
      if (fs::is_directory(candidate, ec)) {
        config.app_data = candidate.string();
        break;
      }
    }
    // With no candidate on disk a path is still set: a binary in /opt/t/bin gets /opt/t/appdata,
    // so a later failure can name a definite place.
    if (config.app_data.empty()) config.app_data = (dir.parent_path() / "appdata").string();
  }
  if (config.storage_root.empty()) {
    std::string pictures = env_or_empty("XDG_PICTURES_DIR");
    if (pictures.empty()) pictures = xdg_pictures_dir();
    config.storage_root = pictures.empty() ? (home_dir() / "Pictures").string() : pictures;
  }
}

}  // namespace app
