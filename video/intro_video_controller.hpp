#pragma once
#include <map>
#include <string>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/raw_image.hpp"
#include "video/media_player_ctrl.hpp"

// The intro scene: copies the intro video out of the read-only data once, plays the copy
// and goes home at its end or on a tap.
class IntroVideo_Controller : public engine::Component {
 public:
  engine::Ref<MediaPlayerCtrl> m_srcVideo;
  engine::Ref<engine::ui::RawImage> rawImage;
  engine::Ref<AudioList> audioList;
  engine::Ref<Audio_Controller> audioCon;
  std::string btnSndStr = "BtnSnd";
  std::map<std::string, std::string> soundNameDic = {{"touch", "BtnSnd"}};
  bool isPlay = false;
  bool isUpdate = true;

  void TouchBtnFn();
  void PlayVideo();
  void StopVideo();
  void BackBtn_Video() {}
  void HomeBtn_Video() {}

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  void OnPrepareCompleted();
  void OnFirstFrameReady();
  void OnLoopPointReached();
  void OnError(const std::string& message);
  void GoHome();
  engine::Routine CopyAndLoad(std::string file);
  engine::Routine SoundSetUp();
  void Unsubscribe();

  struct Subscriptions {
    int prepared = 0, first_frame = 0, ended = 0, error = 0;
  } subscriptions_;
};

