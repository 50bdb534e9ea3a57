#pragma once
#include <string>

#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"

// Sound on/off toggle of the non-video scenes; stores the app-wide mute flag.
class SoundToggleSetting : public engine::Component {
 public:
  engine::Ref<engine::Object> muteBtn_On;
  engine::Ref<engine::Object> muteBtn_Off;
  std::string btnSound = "BtnSnd";
  engine::Ref<AudioList> audioList;
  bool isOn = true;

  void SoundToggleChangedHandler();
  void SoundBtnOnOff();

 protected:
  void start() override;
};
