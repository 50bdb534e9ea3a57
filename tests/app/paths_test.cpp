/*
 * Checks how the storage root is filled in when the options leave it empty, and that a given one
 * is kept. The order of the sources is the environment variable, then the user-dirs file in the
 * config folder, then Pictures below the home folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/paths.hpp"

namespace fs = std::filesystem;

namespace {

TEST(DefaultPaths, TheGalleryRootIsThePicturesFolderOfTheUserDirs) {
  // The process id keeps test processes running side by side out of each other's folders.
  const fs::path home = fs::temp_directory_path() / ("tobarin_home_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "cfg");
  struct Case {
    const char* what;
    std::string env;        // XDG_PICTURES_DIR
    std::string user_dirs;  // line in user-dirs.dirs ("" for no file)
    std::string expected;
  };
  const std::vector<Case> cases{
      {"user dirs below home", "", "XDG_PICTURES_DIR=\"$HOME/사진\"", (home / "사진").string()},
      {"user dirs absolute", "", "XDG_PICTURES_DIR=\"/srv/pics\"", "/srv/pics"},
      {"variable wins", "/from/env", "XDG_PICTURES_DIR=\"$HOME/사진\"", "/from/env"},
      {"no user dirs", "", "", (home / "Pictures").string()},
  };
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
  for (const auto& c : cases) {
    // Each case starts without the file, so the last one really falls back to the default.
    fs::remove(home / "cfg" / "user-dirs.dirs");
    // A comment and another folder's entry come first, so the reader has to pick the right key
    // rather than the first line.
    if (!c.user_dirs.empty()) std::ofstream(home / "cfg" / "user-dirs.dirs") << "# made by a test\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" << c.user_dirs << "\n";
    // An empty env stands for an unset variable, not for one set to an empty string.
    if (c.env.empty())
      unsetenv("XDG_PICTURES_DIR");
    else
      setenv("XDG_PICTURES_DIR", c.env.c_str(), 1);
    engine::Config config;
    config.data_dir = "/d";
    config.app_data = "/a";
    app::resolve_default_paths(config, nullptr);
    EXPECT_EQ(config.storage_root, c.expected) << c.what;
  }
  // The variable would otherwise stay set for later tests in this process.
  unsetenv("XDG_PICTURES_DIR");
  fs::remove_all(home);
}

TEST(DefaultPaths, AGivenStorageRootIsKept) {
  engine::Config config;
  config.storage_root = "/given";
  config.data_dir = "/d";
  config.app_data = "/a";
  app::resolve_default_paths(config, nullptr);
  EXPECT_EQ(config.storage_root, "/given");
}

}  // namespace
