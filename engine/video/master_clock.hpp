#pragma once
#include <optional>

namespace engine::video {

// The playback position. It follows the sound while the mixer takes it (audio is the
// master); without sound, when the sound has run out or the mixer stands still, it runs on
// the frame time it is given (the virtual clock in headless runs).
class MasterClock {
 public:
  void reset(double seconds) {
    position_ = seconds;
    last_audio_.reset();
  }

  // One frame of `dt` seconds while playing. `audio` is where the mixer's reading of the
  // sound has got to, when the sound belongs to the current position.
  double advance(double dt, std::optional<double> audio = std::nullopt) {
    if (audio && last_audio_ && *audio != *last_audio_) position_ = *audio;
    else position_ += dt;
    last_audio_ = audio;
    return position_;
  }

  double position() const { return position_; }

 private:
  double position_ = 0;
  std::optional<double> last_audio_;
};

}  // namespace engine::video
