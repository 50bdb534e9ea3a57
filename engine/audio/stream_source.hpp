#pragma once
#include <cstddef>

namespace engine::audio {

// A producer of PCM for the mixer (video sound, synthesised sound). The mixer pulls
// from its own thread: read() must not block on locks held by the main thread and
// must not allocate. Samples are interleaved stereo float at the mixer's rate.
class StreamSource {
 public:
  virtual ~StreamSource() = default;
  // Fills up to `frames` stereo frames; returns how many were written (0: nothing now).
  virtual std::size_t read(float* interleaved_stereo, std::size_t frames) = 0;
};

}  // namespace engine::audio
