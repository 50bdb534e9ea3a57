/*
 * Indexes the scene's clips by name once and answers lookups from that index.
 */
#include "audio/audio_list.hpp"

#include "audio/sound.hpp"
#include "engine/core/log.hpp"

void AudioList::build() {
  // Runs once, from awake or from an earlier lookup; entries put into audioClip later are not
  // indexed.
  if (built_) return;
  built_ = true;
  for (std::size_t i = 0; i < audioClip.size(); ++i) {
    const auto& clip = audioClip[i];
    if (!clip) continue;
    // emplace leaves a taken name as it is, so the first of two clips with one name stays.
    if (!audioiItems.emplace(clip->name(), clip).second) {
      engine::log::error("AudioList on '" + object()->name() + "': a second clip named '" + clip->name() +
                         "' (entry " + std::to_string(i) + "); it and the clips after it are not registered");
      return;
    }
  }
}

std::shared_ptr<engine::audio::Clip> AudioList::GetAudioClip(const std::string& audioName) {
  build();
  const auto it = audioiItems.find(audioName);
  if (it == audioiItems.end()) {
    const std::string message = "AudioList: no clip named '" + audioName + "' in this scene's list";
    engine::log::error(message);
    throw SoundLookupError(message);
  }
  return it->second;
}
