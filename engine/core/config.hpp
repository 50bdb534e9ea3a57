#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Settings of one run, from the settings files and the command line. Modules read what
// concerns them.
struct Config {
  bool headless = false;
  bool automation = false;
  bool fullscreen = false;
  int screen_width = 1920;
  int screen_height = 1080;
  std::string data_dir;      // persistent data (preferences, Data/NN)
  std::string app_data;      // read-only built-in data
  std::string service_url;   // app service address
  std::string content_url;   // content fallback address
  bool offline = false;
  std::string platform = "android";  // android | ios
  std::uint64_t seed = 0;
  bool seed_set = false;
  std::string permissions = "grant";  // grant | deny | deny-forever
  std::string storage_root;  // gallery root
  std::string log_file;
  bool parental_gate = true;  // --no-parental-gate switches the adults' question off
  bool kiosk = false;          // fullscreen kept; closing asks the quit popup and the parents
  bool hide_cursor = false;    // touch screens: no mouse pointer over the window
  bool sound = true;           // false: everything plays silent
};

// The configuration of this run (set once by main before the modules start).
Config& config();

}  // namespace engine
