/*
 * Keeps one flag, isOn, in step with the stored mute state and applies it to the two button
 * objects and the video's volume.
 */
#include "video/sound_toggle_setting_video.hpp"

#include "core/data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "core/mute_toggle.hpp"

void SoundToggleSetting_Video::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("AudioList"))
    audioList = engine::Ref<AudioList>(o->get_component<AudioList>());
  DataManager* dm = DataManager::current.get();
  // The stored flag means muted, so it is inverted; without a DataManager the sound is on.
  isOn = !(dm && dm->LoadIsMute_PP());
  SoundBtnOnOff();
}

void SoundToggleSetting_Video::SoundBtnOnOff() {
  if (muteBtn_On) muteBtn_On->set_active(isOn);
  if (muteBtn_Off) muteBtn_Off->set_active(!isOn);
  if (m_srcVideo) m_srcVideo->SetVolume(isOn ? 1.0f : 0.0f);
}

void SoundToggleSetting_Video::SoundToggleChangedHandler() {
  isOn = sound_toggle::FlipStoredMute(*this, isOn, audioList.get(), btnSound);
  SoundBtnOnOff();
  sound_toggle::LogStoredMute(isOn);
}

