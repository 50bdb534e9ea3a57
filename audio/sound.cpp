/*
 * Ties a clip to the output that plays it: construction insists on a clip, the queries read the
 * output and the other calls drive it. The output may be missing at any time, before one is set or
 * after Finish dropped it, so each access checks source for null. An interrupting sound also
 * reaches into the pool: it lists the sounds it pauses in interruptedSounds and walks that list
 * again when it is itself paused or finished.
 */
#include "audio/sound.hpp"

#include <algorithm>

#include "audio/audio_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"

namespace {

[[noreturn]] void clip_missing(const std::string& name) {
  const std::string message =
      "Couldn't find AudioClip with name '" + name + "'. Are you sure the file is in a folder named 'Resources'?";
  engine::log::error(message);
  throw SoundLookupError(message);
}

std::shared_ptr<engine::audio::Clip> builtin_clip(const std::string& name) {
  // Without a runtime there are no resources to ask; the null ends in the constructor's
  // SoundLookupError.
  if (!engine::Runtime::exists()) return nullptr;
  return engine::Runtime::current().resources().load<engine::audio::Clip>(name);
}

}  // namespace

// newName is copied, not moved: arguments are evaluated in no fixed order, so a move could empty
// it before builtin_clip reads it.
Sound::Sound(std::string newName) : Sound(builtin_clip(newName), newName) {}

Sound::Sound(std::shared_ptr<engine::audio::Clip> adClip, std::string newName)
    : name(std::move(newName)), clip(std::move(adClip)) {
  // Tests the member, since adClip has already been moved from.
  if (!clip) clip_missing(name);
}

AudioManager& Sound::pool() {
  if (AudioManager* m = audioManager.get()) return *m;
  return *AudioManager::Main();
}

float Sound::progress() const {
  const auto* output = source.get();
  if (!output || !clip) return 0.0f;
  const std::size_t length = clip->samples();
  // An empty clip counts as played to its end, which also avoids dividing by zero.
  if (length == 0) return 1.0f;
  return static_cast<float>(static_cast<double>(output->position()) / static_cast<double>(length));
}

bool Sound::playing() const {
  const auto* output = source.get();
  return output && output->is_playing();
}

void Sound::set_playing(bool value) {
  // Registering comes first because PlayOrPause can't start a sound that has no output.
  // shared_from_this throws unless a shared_ptr already owns this sound.
  if (value) pool().RegisterSound(shared_from_this());
  PlayOrPause(value, interrupts);
}

bool Sound::mute() const {
  const auto* output = source.get();
  return output && output->mute();
}

void Sound::set_mute(bool value) {
  if (auto* output = source.get()) output->set_mute(value);
}

void Sound::PlayOrPause(bool play, bool pauseOthers) {
  if (pauseOthers && play) {
    interruptedSounds.clear();
    for (const auto& other : pool().sounds) {
      // Sounds already paused are left out, so that the later walk doesn't start them.
      if (other.get() != this && other->playing()) interruptedSounds.push_back(other);
    }
    // Passing false for pauseOthers keeps the other sounds from touching their own lists.
    for (const auto& other : interruptedSounds) other->PlayOrPause(false, false);
  } else if (pauseOthers) {
    for (const auto& other : interruptedSounds) other->PlayOrPause(true, false);
  }
  auto* output = source.get();
  // Checked only now, so a sound without an output still handles the ones it interrupted.
  if (!output) return;
  if (play && !output->is_playing()) {
    output->play();
  } else {
    output->pause();
  }
}

void Sound::stop() {
  auto* output = source.get();
  if (output && output->is_playing()) output->stop();
}

void Sound::Finish() {
  PlayOrPause(false, true);
  // Runs before the output is destroyed, so the callback can still read progress() from it.
  if (callback) callback(*this);
  if (auto* output = source.get()) {
    output->stop();
    output->destroy();
  }
  source.reset();
}

void Sound::Reset() {
  if (auto* output = source.get()) output->rewind();
}
