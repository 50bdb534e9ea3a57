/*
 * Declares the state that ties the scene's buttons, bars and seek bar to one MediaPlayerCtrl.
 * Pointer events enter through SeekBarPointer, button presses through the public methods and the
 * player's news through the private handlers; they meet in the flags isHide, isUpdate, isPlay and
 * isSeek. References may be empty and are tested before use, so a scene can leave some controls
 * out.
 */
#pragma once
#include <functional>
#include <map>
#include <string>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "video/media_player_ctrl.hpp"

// A forward declaration is enough for the Ref below; the source file includes the full type before
// using it.
class SoundToggleSetting_Video;

// The video scene: plays the chosen video with sliding control bars, play/pause, a seek
// bar with times, an end popup and the way back.
class Video_Controller : public engine::Component {
 public:
  engine::Ref<MediaPlayerCtrl> m_srcVideo;
  engine::Ref<engine::ui::RawImage> rawImage;
  engine::Ref<engine::ui::Slider> m_srcSlider;
  engine::Ref<engine::ui::ProgressBar> enBar;
  engine::Ref<engine::ui::Text> currentTime;
  engine::Ref<engine::ui::Text> totalTime;
  engine::Ref<engine::ui::Button> playBtn;
  engine::Ref<engine::ui::Button> pauseBtn;
  engine::Ref<engine::Object> topUI;
  engine::Ref<engine::Object> bottomUI;
  engine::Ref<SoundToggleSetting_Video> soundToggleSetting_Video;
  engine::Ref<engine::Object> endPopup;
  engine::Ref<engine::Object> backBtn;
  // Found by tag at run time, audioList in awake and audioCon in start.
  engine::Ref<AudioList> audioList;
  engine::Ref<Audio_Controller> audioCon;
  std::string btnSndStr = "BtnSnd";
  // start copies this map over the audio controller's own; PlayTouch looks up "touch" in it.
  std::map<std::string, std::string> soundNameDic = {{"touch", "BtnSnd"}};
  // False while the bars stand at y 0 or are sliding there.
  bool isHide = false;
  // Lets update copy the video's position to the slider; off while the seek bar is held.
  bool isUpdate = true;
  // Stays true during a pause and turns false at the end or on a stop.
  bool isPlay = false;
  // Holds the slider still from a seek until it has settled.
  bool isSeek = false;

  void TouchPlayPauseBtn();
  void TouchBtnFn();
  void GotoMainMenu();
  void StopVideo();
  void BackBtn_Video();
  void HomeBtn_Video();
  void PlayVideo();
  void PauseVideo();
  void RestartPlayer();
  void MoveUI();
  void SetSliderValue(float v);
  float GetSliderValue() const;
  void SetSeekBarValue(float v);
  float GetSeekBarValue() const;
  void BackSceneFindFn(std::string sceneName);
  void TouchSndFn(std::function<void()> callback);

  // Seek bar pointer notifications (relayed by SeekBarPointer).
  void OnPointerDown();
  void OnDrag();
  void OnPointerUp();
  void OnPointerExit();
  void OnPointerEnter() {}

  // "mm:ss" of a time in seconds, rounded with roundFn.
  static std::string TimeText(double seconds);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  void OnPrepareCompleted();
  void OnFirstFrameReady();
  void OnLoopPointReached();
  void OnError(const std::string& message);
  void OnSeekCompleted();
  // Shared by the video's end and StopVideo.
  void ShowBarsAndRewind();
  void RestartRoutines();
  void PlayTouch();
  void PressedButtonSound();
  bool paused() const;
  float volume_from_toggle() const;
  engine::Routine TimeCheck();
  engine::Routine PlayUI_ShowHide();
  engine::Routine SeekSettle();
  engine::Routine SoundSetUp();
  engine::Routine RestartRoutine();
  void Unsubscribe();

  // Ids returned by add, needed to remove the same handlers from m_srcVideo.
  struct Subscriptions {
    int prepared = 0, first_frame = 0, ended = 0, error = 0, seek = 0;
  } subscriptions_;
};

// Relays the seek bar's pointer events to the scene's Video_Controller.
class SeekBarPointer : public engine::Component,
                       public engine::ui::PointerDownHandler,
                       public engine::ui::PointerUpHandler,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler,
                       public engine::ui::DragHandler {
 public:
  engine::Ref<Video_Controller> controller;
  void on_pointer_down(const engine::ui::PointerEventData&) override;
  void on_pointer_up(const engine::ui::PointerEventData&) override;
  void on_pointer_enter(const engine::ui::PointerEventData&) override;
  void on_pointer_exit(const engine::ui::PointerEventData&) override;
  void on_drag(const engine::ui::PointerEventData&) override;
};
