#pragma once

// How loud the app plays its music (looping sounds: the scenes' "bgm") and its voice
// (narration and effects), 0 to 1, and whether the words of a narration are shown while it
// plays. The app state sets them from the stored settings every frame.
struct SoundLevels {
  float music = 1.0f;
  float voice = 1.0f;
  bool captions = false;
};

SoundLevels& sound_levels();

// The level a sound's output plays at for its own `volume`.
float LevelOf(bool loop, float volume);
