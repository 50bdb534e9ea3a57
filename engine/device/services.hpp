#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

// Folders of this run (from the configuration).
std::string persistent_data_path();  // writable: preferences, Data/NN
std::string app_data_path();         // read-only built-in data
std::string storage_root();          // shared storage (gallery)

// Internet reachability: true unless --offline; automation may switch it.
bool is_reachable();
void set_reachable(bool reachable);

// Opens an address in the browser or store app. Only http, https and store schemes
// (market, itms-apps, itms-appss); the opener is spawned without a shell, and in
// headless runs the address is only recorded. False for a refused address.
bool open_url(const std::string& url);
bool is_openable_url(std::string_view url);
const std::vector<std::string>& opened_urls();

// Asks the gallery to index a new picture ("file://" address). Recorded; the desktop has no
// media index, so nothing else happens.
void scan_media_file(const std::string& uri);
const std::vector<std::string>& scanned_media();

// Ends the app: flushes the preferences and asks the runtime to stop.
void quit();
bool quit_requested();

// Screen of this run in pixels (the renderer's output).
int screen_width();
int screen_height();
void set_screen_size(int width, int height);
// Dots per inch of the display; set_screen_dpi overrides it (0: the display's again).
float screen_dpi();
void set_screen_dpi(float dpi);
// "Portrait" when higher than wide, else "LandscapeLeft".
std::string screen_orientation();

// Focus of the app's window: the window owner reports changes, listeners hear them.
void notify_focus(bool has_focus);
int add_focus_listener(std::function<void(bool)> listener);
void remove_focus_listener(int id);

// Keeps the display from sleeping while the app runs.
void set_keep_screen_on(bool on);
bool keep_screen_on();

}  // namespace engine::device
