/*
 * Pulls decoded sound from the ring and scales it by a gain worked out once per call from the
 * atomic volume and mute.
 */
#include "engine/video/video_audio_source.hpp"

#include <algorithm>

namespace engine::video {

std::size_t VideoAudioSource::read(float* interleaved_stereo, std::size_t frames) {
  if (paused_.load(std::memory_order_relaxed)) {
    ring_->read(interleaved_stereo, 0);  // still skips sound a seek made stale
    return 0;
  }
  const std::size_t n = ring_->read(interleaved_stereo, frames);
  // Clamping means the gain can only lower the sound: a volume of 1.5 acts as 1, and at exactly 1
  // the samples are left untouched.
  const float gain = muted_.load(std::memory_order_relaxed) ? 0.0f : std::clamp(volume(), 0.0f, 1.0f);
  if (gain != 1.0f)
    for (std::size_t i = 0; i < n * 2; ++i) interleaved_stereo[i] *= gain;
  return n;
}

}  // namespace engine::video
