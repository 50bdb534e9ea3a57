/*
 * Flips a sound toggle together with the stored mute flag; without an app state the toggle still
 * flips and only the storing is skipped.
 */
#include "core/mute_toggle.hpp"

#include "audio/sound_then.hpp"
#include "core/data_manager.hpp"
#include "engine/core/log.hpp"

namespace sound_toggle {

bool FlipStoredMute(engine::Component& owner, bool isOn, AudioList* audioList, const std::string& btnSound) {
  DataManager* dm = DataManager::current.get();
  if (isOn) {
    if (dm) dm->SaveIsMute_PP(true);
    return false;
  }
  owner.stop_routine("Call_ToggleOn");
  if (dm) dm->SaveIsMute_PP(false);
  PlayClipThen(owner, audioList, btnSound, nullptr);
  return true;
}

void LogStoredMute(bool isOn) {
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  // LoadIsMute_PP also copies the stored flag into the app state, so logging refreshes `isMute`.
  engine::log::info(std::string("IsMute : ") + (dm->LoadIsMute_PP() ? "True" : "False") + " isOn : " +
                    (isOn ? "True" : "False"));
}

}  // namespace sound_toggle
