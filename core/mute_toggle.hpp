#pragma once
#include <string>

#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"

namespace sound_toggle {

// The sound toggles' common step: from on, store the mute flag as set; from off, stop the
// owner's "Call_ToggleOn", store it as cleared and play `btnSound`. Returns the new state.
bool FlipStoredMute(engine::Component& owner, bool isOn, AudioList* audioList, const std::string& btnSound);

// Writes the stored flag and the toggle's state to the log (with an app state).
void LogStoredMute(bool isOn);

}  // namespace sound_toggle
