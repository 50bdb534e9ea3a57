/*
 * Reads a sound key's length from the clip ClipOfKey finds.
 */
#include "game/sound_calls.hpp"

double KeyClipLength(AudioList* list, const SoundNameTable& names, const std::string& key) {
  auto clip = ClipOfKey(list, names, key);
  return clip ? clip->length() : 0.0;
}
