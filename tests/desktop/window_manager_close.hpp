#pragma once
// What a window manager sees of a window and does when its close button is pressed, for tests
// in an X server without one. Xlib stays in its .cpp (its macros clash with GoogleTest's names).
#include <sys/types.h>

#include <string>

namespace test_support {

// Sends WM_DELETE_WINDOW to the top-level window of process `pid` on `display`; false when
// there is no such window.
bool send_close_request(const std::string& display, pid_t pid);

// What a window manager reads from the window of process `pid`.
struct WindowFacts {
  bool found = false;
  std::string title;      // _NET_WM_NAME (UTF-8)
  int min_width = 0;      // WM_NORMAL_HINTS, 0 when not given
  int min_height = 0;
  int icon_width = 0;     // the first picture of _NET_WM_ICON, 0 without
};
WindowFacts window_facts(const std::string& display, pid_t pid);

}  // namespace test_support
