#pragma once
// engine/video: FFmpeg video playback into a texture, its sound through the mixer.
// Depends on engine/core, engine/audio and engine/render; FFmpeg stays inside it.
#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"

namespace engine::video {

struct Settings {
  // Headless runs: every frame waits for the decoder and time comes from the frames, so
  // runs repeat exactly. Otherwise the sound leads and nothing waits.
  bool virtual_clock = true;
  // 0: by picture size and core count (threads_for_picture); each decoder thread holds
  // frames of its own, so small pictures get few.
  int decoder_threads = 0;
};

// The settings new players of the current runtime take.
Settings& settings();

void start(Runtime& runtime, const Config& config);
void stop(Runtime& runtime);

}  // namespace engine::video
