/*
 * Creates sounds, holds them in one pool and keeps their outputs current frame by frame. The play
 * calls build a Sound, pass it through set_up, which registers it and gives it an output, and then
 * start it. From there update takes over: it handles skipping by touch, moves the music duck,
 * writes loop and volume to the outputs and finishes one-shots that reached their end.
 */
#include "audio/audio_manager.hpp"

#include <algorithm>

#include "audio/sound_levels.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"

engine::Ref<AudioManager> AudioManager::_instance;

namespace {

bool alive(const AudioManager* m) {
  return m && !m->is_destroyed() && m->object() && !m->object()->is_destroy_pending();
}

}  // namespace

// A stored pool that is destroyed, or whose object is about to be, is passed over. The first live
// one the scan meets is stored, so later calls skip the scan.
AudioManager* AudioManager::Existing() {
  if (AudioManager* m = _instance.get(); alive(m)) return m;
  AudioManager* found = nullptr;
  engine::Runtime::current().for_each_object(
      [&found](engine::Object& o) {
        if (found) return;
        if (auto* m = o.get_component<AudioManager>(); alive(m)) found = m;
      },
      true);
  if (found) _instance = engine::Ref<AudioManager>(found);
  return found;
}

AudioManager* AudioManager::Main() {
  if (AudioManager* m = Existing()) return m;
  engine::Object* holder = engine::Object::spawn("AudioManager");
  auto* created = holder->add_component<AudioManager>();
  _instance = engine::Ref<AudioManager>(created);
  return created;
}

std::shared_ptr<Sound> AudioManager::set_up(std::shared_ptr<Sound> sound, float volume, bool loop, bool interrupts,
                                            Sound::Callback callback) {
  // Registration comes first because it creates the output, and loop must be set before
  // OutputLevel reads it to pick the music or voice level.
  RegisterSound(sound);
  sound->volume = volume;
  sound->loop = loop;
  sound->interrupts = interrupts;
  sound->callback = std::move(callback);
  // The sound's own volume reaches the output at the next step; the music or voice level
  // holds from the first sample on.
  if (auto* output = sound->source.get()) output->set_volume(OutputLevel(*sound, 1.0f));
  return sound;
}

std::shared_ptr<Sound> AudioManager::NewSoundClip(std::shared_ptr<engine::audio::Clip> adCpip,
                                                  const std::string& soundName, float volume, bool loop,
                                                  bool interrupts, Sound::Callback callback) {
  return set_up(std::make_shared<Sound>(std::move(adCpip), soundName), volume, loop, interrupts, std::move(callback));
}

std::shared_ptr<Sound> AudioManager::PlayNewSoundClip(std::shared_ptr<engine::audio::Clip> adCpip,
                                                      const std::string& soundName, float volume, bool loop,
                                                      bool interrupts, Sound::Callback callback) {
  auto sound = NewSoundClip(std::move(adCpip), soundName, volume, loop, interrupts, std::move(callback));
  sound->set_playing(true);
  return sound;
}

std::shared_ptr<Sound> AudioManager::NewSound(const std::string& soundName, float volume, bool loop, bool interrupts,
                                              Sound::Callback callback) {
  return set_up(std::make_shared<Sound>(soundName), volume, loop, interrupts, std::move(callback));
}

std::shared_ptr<Sound> AudioManager::PlayNewSound(const std::string& soundName, float volume, bool loop,
                                                  bool interrupts, Sound::Callback callback) {
  auto sound = NewSound(soundName, volume, loop, interrupts, std::move(callback));
  sound->set_playing(true);
  return sound;
}

// A sound whose output was dropped by Finish gets a new one here without a second entry, so it
// keeps its old place in the order.
void AudioManager::RegisterSound(const std::shared_ptr<Sound>& sound) {
  if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end()) sounds.push_back(sound);
  sound->audioManager = engine::Ref<AudioManager>(this);
  if (sound->source) return;
  auto* output = object()->add_component<engine::audio::AudioSource>();
  output->set_clip(sound->clip);
  sound->source = engine::Ref<engine::audio::AudioSource>(output);
}

// The duck applies to looping sounds alone: at -8 dB the gain is about 0.4, so a music level of
// 0.5 goes out near 0.2.
float AudioManager::OutputLevel(const Sound& sound, float volume) const {
  return LevelOf(sound.loop, volume) * (sound.loop ? duck_.gain() : 1.0f);
}

void AudioManager::StopOnTouch(const std::shared_ptr<Sound>& sound) {
  // Entries whose sound is gone or has lost its output are dropped here, so finished guidance does
  // not pile up between touches.
  std::erase_if(stopOnTouch_, [](const std::weak_ptr<Sound>& w) {
    const auto s = w.lock();
    return !s || !s->source;
  });
  stopOnTouch_.push_back(sound);
}

void AudioManager::update() {
  if (!stopOnTouch_.empty() && engine::input::pointer_went_down()) {
    for (const auto& weak : stopOnTouch_)
      if (auto sound = weak.lock(); sound && sound->playing()) {
        sound->stop();
        sound->Finish();
      }
    stopOnTouch_.clear();
  }
  // Finish runs callbacks that may register sounds, and growing the vector would invalidate a loop
  // over it. A sound added meanwhile is first stepped in the next frame.
  const auto snapshot = sounds;
  const bool speaking = std::any_of(snapshot.begin(), snapshot.end(), [](const auto& s) { return IsSpeaking(*s); });
  duck_.step(speaking, engine::Runtime::current().time().unscaled_delta);
  for (const auto& sound : snapshot) {
    if (auto* output = sound->source.get()) {
      output->set_loop(sound->loop);
      output->set_volume(OutputLevel(*sound, sound->volume));
    }
    // Finish drops the output and progress is 0 without one, so a finished sound is not finished
    // again each frame.
    if (!sound->loop && sound->progress() >= 1.0f) sound->Finish();
  }
}

void AudioManager::on_destroy() {
  // Sounds may hold each other (interrupted sets, callbacks): break the cycles.
  for (const auto& sound : sounds) {
    sound->interruptedSounds.clear();
    sound->callback = nullptr;
  }
  sounds.clear();
  if (_instance.get() == this) _instance.reset();
}
