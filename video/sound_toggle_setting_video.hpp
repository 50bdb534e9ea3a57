#pragma once
#include <string>

#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"
#include "video/media_player_ctrl.hpp"

// The video scene's sound toggle: sets the video's volume and stores the mute flag.
class SoundToggleSetting_Video : public engine::Component {
 public:
  engine::Ref<engine::Object> muteBtn_On;
  engine::Ref<engine::Object> muteBtn_Off;
  std::string btnSound = "BtnSnd";
  engine::Ref<AudioList> audioList;
  bool isOn = true;
  engine::Ref<MediaPlayerCtrl> m_srcVideo;

  void SoundToggleChangedHandler();
  void SoundBtnOnOff();
  bool GetIsOn() const { return isOn; }

 protected:
  void start() override;
};
