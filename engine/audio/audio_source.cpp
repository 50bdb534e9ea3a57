/*
 * Gives an audio source a fresh mixer voice, releasing the old one first so its slot can be
 * reused.
 */
#include "engine/audio/audio_source.hpp"

namespace engine::audio {

void AudioSource::set_clip(std::shared_ptr<const Clip> clip) {
  voice_.release();
  voice_ = mixer().create_voice(std::move(clip));
}

}  // namespace engine::audio
