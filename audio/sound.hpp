#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/ref.hpp"

class AudioManager;

// A sound that could not be made or found: the message is also in the log.
class SoundLookupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One playing, paused or finished sound of a pool, with its own output. Always held
// by std::shared_ptr (the pool, the controller's slots and callers share it).
class Sound : public std::enable_shared_from_this<Sound> {
 public:
  using Callback = std::function<void(Sound&)>;

  // The clip comes from the built-in resources by name; throws SoundLookupError.
  explicit Sound(std::string newName);
  // Throws SoundLookupError when adClip is null.
  Sound(std::shared_ptr<engine::audio::Clip> adClip, std::string newName);

  engine::Ref<AudioManager> audioManager;
  std::string name;
  std::shared_ptr<engine::audio::Clip> clip;
  engine::Ref<engine::audio::AudioSource> source;
  Callback callback;
  bool loop = false;
  bool interrupts = false;
  float volume = 1.0f;
  std::vector<std::shared_ptr<Sound>> interruptedSounds;

  // Output position over clip length, in samples; 0 without an output.
  float progress() const;
  bool finished() const { return !loop && progress() >= 1.0f; }
  bool playing() const;
  // true: registers again (a finished sound gets a fresh output), then plays.
  void set_playing(bool value);
  bool mute() const;
  void set_mute(bool value);

  void PlayOrPause(bool play, bool pauseOthers);
  void stop();
  // Resumes the sounds it interrupted, pauses itself, calls the callback and drops the output.
  void Finish();
  // Rewinds the output.
  void Reset();

 private:
  AudioManager& pool();
};
