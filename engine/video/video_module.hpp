#pragma once
#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"

namespace engine::video {

struct Settings {
  // Headless runs: every frame waits for the decoder and time comes from the frames, so
  // runs repeat exactly. Otherwise the sound leads and nothing waits.
  bool virtual_clock = true;
  // Enough for 1080p at 30 frames/s in real time; each decoder thread holds frames of its own,
  // so "by core count" (0) costs memory on many-core machines for no gain.
  int decoder_threads = 4;
};

// The settings new players take.
Settings& settings();

// Registers "VideoPlayer".
void register_types();

void start(Runtime& runtime, const Config& config);
void stop(Runtime& runtime);

}  // namespace engine::video
