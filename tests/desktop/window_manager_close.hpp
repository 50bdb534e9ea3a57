#pragma once
// What a window manager does when a window's close button is pressed, for tests in an X server
// without one. Xlib stays in its .cpp (its macros clash with GoogleTest's names).
#include <sys/types.h>

#include <string>

namespace test_support {

// Sends WM_DELETE_WINDOW to the top-level window of process `pid` on `display`; false when
// there is no such window.
bool send_close_request(const std::string& display, pid_t pid);

}  // namespace test_support
