#pragma once
#include <atomic>
#include <memory>

#include "engine/audio/stream_source.hpp"
#include "engine/video/audio_ring.hpp"

namespace engine::video {

// The sound of one video as the mixer sees it: reads the decoded sound, applies the track's
// volume and mute, and gives nothing while the video is paused.
class VideoAudioSource : public audio::StreamSource {
 public:
  explicit VideoAudioSource(std::shared_ptr<AudioRing> ring) : ring_(std::move(ring)) {}

  std::size_t read(float* interleaved_stereo, std::size_t frames) override;

  void set_paused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
  void set_volume(float volume) { volume_.store(volume, std::memory_order_relaxed); }
  void set_muted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  float volume() const { return volume_.load(std::memory_order_relaxed); }
  bool muted() const { return muted_.load(std::memory_order_relaxed); }
  const std::shared_ptr<AudioRing>& ring() const { return ring_; }

 private:
  std::shared_ptr<AudioRing> ring_;
  std::atomic<bool> paused_{true};
  std::atomic<float> volume_{1.0f};
  std::atomic<bool> muted_{false};
};

}  // namespace engine::video
