/*
 * Keeps one shared set of levels and scales a sound's own volume by it.
 */
#include "audio/sound_levels.hpp"

#include <algorithm>

SoundLevels& sound_levels() {
  static SoundLevels levels;
  return levels;
}

float LevelOf(bool loop, float volume) {
  const SoundLevels& levels = sound_levels();
  // Volume 0.5 at level 0.4 gives 0.2; 1.5 at level 1 is cut to 1.
  return std::clamp(volume * (loop ? levels.music : levels.voice), 0.0f, 1.0f);
}
