#include "engine/video/video_module.hpp"

#include "engine/video/video_player.hpp"

namespace engine::video {

Settings& settings() {
  static Settings s;
  return s;
}

void start(Runtime&, const Config& config) { settings().virtual_clock = config.headless; }

void stop(Runtime&) {}

}  // namespace engine::video
