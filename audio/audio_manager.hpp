#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/music_duck.hpp"
#include "audio/sound.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

// The scene's playback pool: one sound per request, each with its own output on the
// pool's object; steps every sound once a frame to finish the ones that reached the end.
class AudioManager : public engine::Component {
 public:
  static engine::Ref<AudioManager> _instance;

  // The current pool: the stored one, else one found in the loaded scene, else a new
  // object "AudioManager" in the active scene.
  static AudioManager* Main();
  // The current pool if there is one (never creates).
  static AudioManager* Existing();

  // Every sound registered here, in registration order, each once. Never shrinks.
  std::vector<std::shared_ptr<Sound>> sounds;

  std::shared_ptr<Sound> PlayNewSoundClip(std::shared_ptr<engine::audio::Clip> adCpip, const std::string& soundName,
                                          float volume, bool loop, bool interrupts, Sound::Callback callback);
  std::shared_ptr<Sound> NewSoundClip(std::shared_ptr<engine::audio::Clip> adCpip, const std::string& soundName,
                                      float volume, bool loop, bool interrupts, Sound::Callback callback);
  // The clip is loaded by name from the built-in resources.
  std::shared_ptr<Sound> PlayNewSound(const std::string& soundName, float volume, bool loop, bool interrupts,
                                      Sound::Callback callback);
  std::shared_ptr<Sound> NewSound(const std::string& soundName, float volume, bool loop, bool interrupts,
                                  Sound::Callback callback);
  // Adds the sound (once) and gives it an output if it has none.
  void RegisterSound(const std::shared_ptr<Sound>& sound);
  // The next touch anywhere stops and finishes the sound (spoken guidance a child may skip).
  void StopOnTouch(const std::shared_ptr<Sound>& sound);

 protected:
  void update() override;
  void on_destroy() override;

 private:
  // The level a sound's output plays at: its own volume at the music or voice level, the
  // music ducked under a narration.
  float OutputLevel(const Sound& sound, float volume) const;

  MusicDuck duck_;
  std::vector<std::weak_ptr<Sound>> stopOnTouch_;
  std::shared_ptr<Sound> set_up(std::shared_ptr<Sound> sound, float volume, bool loop, bool interrupts,
                                Sound::Callback callback);
};
