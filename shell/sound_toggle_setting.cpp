#include "shell/sound_toggle_setting.hpp"

#include "audio/audio_manager.hpp"
#include "core/data_manager.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"

void SoundToggleSetting::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("AudioList"))
    audioList = engine::Ref<AudioList>(o->get_component<AudioList>());
  btnSound = "BtnSnd";
  DataManager* dm = DataManager::current.get();
  isOn = !(dm && dm->LoadIsMute_PP());
  SoundBtnOnOff();
}

void SoundToggleSetting::SoundBtnOnOff() {
  if (muteBtn_On) muteBtn_On->set_active(isOn);
  if (muteBtn_Off) muteBtn_Off->set_active(!isOn);
}

void SoundToggleSetting::SoundToggleChangedHandler() {
  DataManager* dm = DataManager::current.get();
  if (isOn) {
    isOn = false;
    if (dm) dm->SaveIsMute_PP(true);
  } else {
    stop_routine("Call_ToggleOn");
    isOn = true;
    if (dm) dm->SaveIsMute_PP(false);
    try {
      if (audioList) {
        AudioManager::Main()->PlayNewSoundClip(audioList->GetAudioClip(btnSound), btnSound, 1.0f, false, false,
                                               nullptr);
      }
    } catch (const SoundLookupError& e) {
      engine::log::error(std::string("sound toggle: ") + e.what());
    }
  }
  SoundBtnOnOff();
  if (dm) {
    engine::log::info(std::string("IsMute : ") + (dm->LoadIsMute_PP() ? "True" : "False") +
                      " isOn : " + (isOn ? "True" : "False"));
  }
  engine::audio::mixer().set_master_volume(isOn ? 1.0f : 0.0f);
}

void SoundToggleSetting::register_type() {
  engine::TypeRegistry::global()
      .add<SoundToggleSetting>("SoundToggleSetting")
      .field("muteBtn_On", &SoundToggleSetting::muteBtn_On)
      .field("muteBtn_Off", &SoundToggleSetting::muteBtn_Off)
      .field("btnSound", &SoundToggleSetting::btnSound)
      .field("isOn", &SoundToggleSetting::isOn)
      .method("SoundToggleChangedHandler", &SoundToggleSetting::SoundToggleChangedHandler)
      .method("SoundBtnOnOff", &SoundToggleSetting::SoundBtnOnOff);
}
