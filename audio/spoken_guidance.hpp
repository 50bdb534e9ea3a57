#pragma once
// Spoken guidance for a child who cannot read yet (a welcome, "choose a book", "try again").
// A line is said only while no narration speaks, so it never talks over a game's own line;
// it goes into the scene's narration slot, so the scene's next line stops it; and the next
// touch anywhere stops it.
#include <memory>
#include <string>

#include "audio/audio_controller.hpp"
#include "audio/sound.hpp"

// Says the built-in clip at `path` ("Sound/Shell/na_try_again"). Null when a narration is
// speaking or the clip is missing (logged).
std::shared_ptr<Sound> SayGuidance(Audio_Controller& table, const std::string& path);

// Whether a narration plays now in the scene's pool.
bool NarrationSpeaking();
