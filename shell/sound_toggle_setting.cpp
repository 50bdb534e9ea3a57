/*
 * Keeps the on and off button objects, the stored mute flag and the mixer's master volume in step.
 * start reads the flag once the scene's objects exist; each tap flips it, then redraws the buttons
 * from isOn.
 */
#include "shell/sound_toggle_setting.hpp"

#include "core/data_manager.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "core/mute_toggle.hpp"

void SoundToggleSetting::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("AudioList"))
    audioList = engine::Ref<AudioList>(o->get_component<AudioList>());
  btnSound = "BtnSnd";
  DataManager* dm = DataManager::current.get();
  // isOn is the inverse of the stored flag; without a DataManager the sound counts as on.
  isOn = !(dm && dm->LoadIsMute_PP());
  SoundBtnOnOff();
}

void SoundToggleSetting::SoundBtnOnOff() {
  if (muteBtn_On) muteBtn_On->set_active(isOn);
  if (muteBtn_Off) muteBtn_Off->set_active(!isOn);
}

void SoundToggleSetting::SoundToggleChangedHandler() {
  isOn = sound_toggle::FlipStoredMute(*this, isOn, audioList.get(), btnSound);
  SoundBtnOnOff();
  sound_toggle::LogStoredMute(isOn);
  engine::audio::mixer().set_master_volume(isOn ? 1.0f : 0.0f);
}

