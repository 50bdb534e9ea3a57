/*
 * Measures a key's clip and speaks lists of keys in turn, timing each wait by the length of the
 * clip just started.
 */
#include "game/sound_calls.hpp"

double KeyClipLength(AudioList* list, const SoundNameTable& names, const std::string& key) {
  auto clip = ClipOfKey(list, names, key);
  return clip ? clip->length() : 0.0;
}

engine::Routine SpeakInTurn(SpeakKey speak, std::vector<std::string> keys, double leadIn, double tail,
                            std::function<void()> then) {
  if (leadIn > 0) co_await engine::seconds(leadIn);
  for (const auto& key : keys) {
    auto sound = speak(key);
    // A missing clip counts as 0 s, so the chain still moves on.
    co_await engine::seconds(sound && sound->clip ? sound->clip->length() : 0.0);
  }
  if (tail > 0) co_await engine::seconds(tail);
  if (then) then();
}
