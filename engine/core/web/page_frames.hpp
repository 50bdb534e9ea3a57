#pragma once
// The browser page's frames: the browser calls them from its animation callback, at the
// display's rate, once main() has returned.
#include <functional>

namespace engine {

// Calls `frame` with the seconds since the previous frame (at most 0.1: a tab in the background
// gets no frames) until it returns false. Returns at once.
void run_page_frames(std::function<bool(float seconds)> frame);

}  // namespace engine
