/*
 * Keeps the app's device settings and records what it hands outside. Addresses and saved pictures
 * are recorded first and passed to the platform only when the run is not headless, so automation
 * can read them either way. The values live in a State owned by the current runtime, while folders
 * come from the configuration and screen sizes from the renderer.
 */
#include "engine/device/services.hpp"

#include <SDL.h>
#include <cctype>

#include "engine/core/config.hpp"
#include "engine/device/hand_over.hpp"
#include "engine/device/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/state.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/store.hpp"

namespace engine::device {
namespace detail {
namespace {
const Context::Key kState{"device.services"};
}  // namespace

// Looked up on each call, so a reference from here must not be kept beyond its runtime.
State& state() { return Runtime::current().context().get<State>(kState); }
}  // namespace detail

using detail::state;

std::string persistent_data_path() { return config().data_dir; }
std::string app_data_path() { return config().app_data; }
std::string storage_root() { return config().storage_root; }

bool is_reachable() { return state().reachable; }
void set_reachable(bool reachable) {
  if (state().reachable != reachable) log::info(std::string("network: ") + (reachable ? "reachable" : "unreachable"));
  state().reachable = reachable;
}

bool is_openable_url(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // The unsigned type matters: as negative chars, bytes from 0x80 up would count as control
  // characters.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f || c == ' ') return false;
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.starts_with("//");
  if (scheme == "market" || scheme == "itms-apps" || scheme == "itms-appss") return !rest.empty();
  return false;
}

bool open_url(const std::string& url) {
  if (!is_openable_url(url)) {
    log::warning("open url: refused " + url);
    return false;
  }
  state().opened_urls.push_back(url);
  log::info("open url: " + url);
  if (!state().headless) detail::open_in_browser(url);
  return true;
}

const std::vector<std::string>& opened_urls() { return state().opened_urls; }

void scan_media_file(const std::string& uri) {
  state().scanned_media.push_back(uri);
  log::info("android.intent.action.MEDIA_SCANNER_SCAN_FILE " + uri);
  constexpr std::string_view kFileScheme = "file://";
  if (!state().headless && uri.starts_with(kFileScheme)) detail::hand_over_picture(uri.substr(kFileScheme.size()));
}

const std::vector<std::string>& scanned_media() { return state().scanned_media; }

void quit() {
  log::info("quit requested");
  state().quit_requested = true;
  // Flushed before the runtime is asked to stop, so saving does not depend on how it shuts down.
  store::flush();
  if (Runtime::exists()) Runtime::current().request_quit();
}

bool quit_requested() { return state().quit_requested; }

int screen_width() { return render::screen_width(); }
int screen_height() { return render::screen_height(); }
void set_screen_size(int width, int height) { render::set_screen_size(width, height); }
float screen_dpi() { return state().dpi > 0 ? state().dpi : render::screen_dpi(); }
void set_screen_dpi(float dpi) { state().dpi = dpi; }
// A square screen counts as landscape.
std::string screen_orientation() { return screen_width() < screen_height() ? "Portrait" : "LandscapeLeft"; }

void notify_focus(bool has_focus) {
  // Because of the copy, a listener removed during the round is still called in it, and one added
  // waits for the next change.
  const auto listeners = state().focus_listeners;  // a listener may remove itself
  for (const auto& [id, fn] : listeners) fn(has_focus);
}

int add_focus_listener(std::function<void(bool)> listener) {
  const int id = state().next_focus_listener++;
  state().focus_listeners.emplace_back(id, std::move(listener));
  return id;
}

void remove_focus_listener(int id) {
  std::erase_if(state().focus_listeners, [id](const auto& l) { return l.first == id; });
}

void set_keep_screen_on(bool on) {
  state().keep_screen_on = on;
  // Without SDL video only the flag changes, and keep_screen_on still reports it.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}
bool keep_screen_on() { return state().keep_screen_on; }

}  // namespace engine::device
