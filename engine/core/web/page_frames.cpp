/*
 * Hands the browser a plain callback for its main loop, keeping the caller's function and the last
 * timestamp in one static, since the loop callback takes no arguments.
 */
#include "engine/core/web/page_frames.hpp"

#include <emscripten.h>

#include <algorithm>

namespace engine {
namespace {

struct PageFrames {
  std::function<bool(float)> frame;
  double last_ms = 0;
};

PageFrames& page_frames() {
  static PageFrames frames;
  return frames;
}

void on_frame() {
  PageFrames& p = page_frames();
  const double now = emscripten_get_now();
  // A tab returning after 5 s reports 0.1, and a clock that went backwards reports 0.
  const float seconds = std::clamp(static_cast<float>((now - p.last_ms) / 1000.0), 0.0f, 0.1f);
  p.last_ms = now;
  if (!p.frame(seconds)) {
    emscripten_cancel_main_loop();
    p.frame = nullptr;
  }
}

}  // namespace

void run_page_frames(std::function<bool(float seconds)> frame) {
  PageFrames& p = page_frames();
  p.frame = std::move(frame);
  p.last_ms = emscripten_get_now();
  emscripten_set_main_loop(on_frame, 0, false);
}

}  // namespace engine
