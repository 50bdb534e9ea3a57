#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/component.hpp"

namespace engine::audio {

// An audio output on an object: one mixer voice for one clip. Destroying the
// component (or its object, or unloading its scene) frees the voice.
class AudioSource : public Component {
 public:
  // Loads `clip` into a fresh voice (stopped, position 0, loop and mute off, volume 1).
  void set_clip(std::shared_ptr<const Clip> clip);
  const std::shared_ptr<const Clip>& clip() const { return voice_.clip(); }

  void play() { voice_.play(); }
  void pause() { voice_.pause(); }
  void stop() { voice_.stop(); }
  void rewind() { voice_.rewind(); }
  bool is_playing() const { return voice_.is_playing(); }
  std::uint64_t position() const { return voice_.position(); }
  void set_position(std::uint64_t frames) { voice_.set_position(frames); }
  bool loop() const { return voice_.loop(); }
  void set_loop(bool loop) { voice_.set_loop(loop); }
  float volume() const { return voice_.volume(); }
  void set_volume(float volume) { voice_.set_volume(volume); }
  bool mute() const { return voice_.mute(); }
  void set_mute(bool mute) { voice_.set_mute(mute); }

 protected:
  void on_destroy() override { voice_.release(); }

 private:
  Voice voice_;
};

}  // namespace engine::audio
