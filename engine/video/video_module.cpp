/*
 * Keeps the video settings in the runtime's context under one key and sets the clock mode from the
 * config.
 */
#include "engine/video/video_module.hpp"

#include "engine/video/video_player.hpp"

namespace engine::video {

namespace {
const Context::Key kSettings{"video"};
}  // namespace

Settings& settings() { return Runtime::current().context().get<Settings>(kSettings); }

// Players copy the settings when constructed, so this has to run before the first one is made.
void start(Runtime& runtime, const Config& config) {
  runtime.context().get<Settings>(kSettings).virtual_clock = config.headless;
}

void stop(Runtime&) {}

}  // namespace engine::video
