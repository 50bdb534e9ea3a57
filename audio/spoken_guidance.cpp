/*
 * Refuses while the pool has a speaking sound, otherwise loads a clip, plays it and registers it
 * for narration and touch stopping.
 */
#include "audio/spoken_guidance.hpp"

#include <algorithm>

#include "audio/audio_manager.hpp"
#include "audio/music_duck.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"

bool NarrationSpeaking() {
  AudioManager* pool = AudioManager::Existing();
  // A missing or empty pool counts as silence.
  return pool && std::any_of(pool->sounds.begin(), pool->sounds.end(), [](const auto& s) { return IsSpeaking(*s); });
}

std::shared_ptr<Sound> SayGuidance(Audio_Controller& table, const std::string& path) {
  // Checked before loading, so a refused line logs nothing even if its clip is missing.
  if (NarrationSpeaking()) return nullptr;
  auto clip = engine::Runtime::current().resources().load<engine::audio::Clip>(path);
  if (!clip) {
    engine::log::error("guidance: no clip " + path);
    return nullptr;
  }
  AudioManager* pool = AudioManager::Main();
  auto sound = pool->PlayNewSoundClip(clip, clip->name(), 1.0f, false, false, nullptr);
  table.SetNarration(sound);
  pool->StopOnTouch(sound);
  return sound;
}
