/*
 * Tracks the duck in decibels and converts it to a linear gain on request.
 */
#include "audio/music_duck.hpp"

#include <algorithm>
#include <cmath>

#include "audio/sound.hpp"

void MusicDuck::step(bool speaking, float seconds) {
  quiet_for_ = speaking ? 0.0f : quiet_for_ + seconds;
  if (speaking) {
    db_ = std::max(kDuckDb, db_ + kDuckDb * seconds / kAttackSeconds);
  } else if (quiet_for_ > kHoldSeconds) {
    // kDuckDb is negative, so subtracting raises the level: a 0.06 s frame gives back 0.8 dB.
    db_ = std::min(0.0f, db_ - kDuckDb * seconds / kReleaseSeconds);
  }
}

float MusicDuck::gain() const { return std::pow(10.0f, db_ / 20.0f); }

bool IsSpeaking(const Sound& sound) {
  return !sound.loop && sound.clip && !sound.clip->caption().empty() && sound.playing();
}
