#pragma once

class Sound;

// How far the music steps back while a narration speaks: down by kDuckDb over kAttackSeconds
// when one starts, held kHoldSeconds after the last one ends (lines in turn do not pump the
// music), then back over kReleaseSeconds. The mixer glides between the frames' values.
class MusicDuck {
 public:
  static constexpr float kDuckDb = -8.0f;
  static constexpr float kAttackSeconds = 0.15f;
  static constexpr float kHoldSeconds = 0.4f;
  static constexpr float kReleaseSeconds = 0.6f;

  // One frame of `seconds`, with a narration playing or not.
  void step(bool speaking, float seconds);
  // The music's gain now, 0..1.
  float gain() const;

 private:
  float db_ = 0.0f;
  float quiet_for_ = kHoldSeconds;
};

// A narration playing now: a one-shot whose clip carries words (narrations carry their captions).
bool IsSpeaking(const Sound& sound);
