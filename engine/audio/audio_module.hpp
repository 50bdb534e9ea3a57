#pragma once
// engine/audio: clip decoding, the mixer, sound outputs and master volume (null device headless).
// Depends on engine/core; SDL audio and FFmpeg stay inside it.
#include <memory>
#include <string>

#include "engine/audio/clip.hpp"
#include "engine/core/config.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"

namespace engine::audio {

// Opens the sound device (headless runs, or when none can be opened, use the null
// device, which advances by the frame time), installs the clip loader and the
// per-frame hook.
void start(Runtime& runtime, const Config& config);
void stop(Runtime& runtime);

// Clips by asset path for Resources::load<Clip>. A path without extension also tries
// ".ogg" and ".wav". Failures are logged and give nullptr.
void install_clip_loader(Resources& resources);

}  // namespace engine::audio
