/*
 * Describes the video components to the engine's type registry by pairing text names with member
 * pointers or small accessor functions. All of it happens in one function, which keeps no state of
 * its own. The names are plain strings that the compiler does not tie to the members, so renaming
 * a member leaves its registered name as it was, and a new member stays unknown to the registry
 * until a line is added here.
 */
#include "video/register_types.hpp"

#include <utility>

#include "engine/core/registry.hpp"
#include "video/intro_video_controller.hpp"
#include "video/media_player_ctrl.hpp"
#include "video/sound_toggle_setting_video.hpp"
#include "video/video_controller.hpp"

namespace video {

void register_types(engine::TypeRegistry& registry) {
  // isPlay, isPause, isSeek and rawImage can be reached twice, as a field and as a property, and
  // both routes touch the same member. LoadVideo is bound to the one-argument LoadVideoFromData,
  // so a call by name cannot pass callbacks. The callbacks and listener lists are left out and
  // have to be set from C++.
  registry.add<MediaPlayerCtrl>("MediaPlayerCtrl")
      .field("player", &MediaPlayerCtrl::player)
      .field("rawImage", &MediaPlayerCtrl::rawImage)
      .field("videoPath", &MediaPlayerCtrl::videoPath)
      .field("isAutoPlay", &MediaPlayerCtrl::isAutoPlay)
      .field("isLoop", &MediaPlayerCtrl::isLoop)
      .field("isPlay", &MediaPlayerCtrl::isPlay)
      .field("isPause", &MediaPlayerCtrl::isPause)
      .field("isUpdate", &MediaPlayerCtrl::isUpdate)
      .field("isSeek", &MediaPlayerCtrl::isSeek)
      .field("m_iOrgWidth", &MediaPlayerCtrl::m_iOrgWidth)
      .field("m_iOrgHeight", &MediaPlayerCtrl::m_iOrgHeight)
      .field("currentOrient", &MediaPlayerCtrl::currentOrient)
      .property<engine::Ref<engine::ui::RawImage>>(
          "VideoRawImage", [](MediaPlayerCtrl& c) { return c.rawImage; },
          [](MediaPlayerCtrl& c, engine::Ref<engine::ui::RawImage> v) { c.rawImage = std::move(v); })
      .property<bool>("IsPlay", [](MediaPlayerCtrl& c) { return c.IsPlay(); }, [](MediaPlayerCtrl& c, bool v) { c.IsPlay(v); })
      .property<bool>("IsPause", [](MediaPlayerCtrl& c) { return c.IsPause(); },
                      [](MediaPlayerCtrl& c, bool v) { c.IsPause(v); })
      .property<bool>("IsSeek", [](MediaPlayerCtrl& c) { return c.IsSeek(); }, [](MediaPlayerCtrl& c, bool v) { c.IsSeek(v); })
      .method("LoadVideo", &MediaPlayerCtrl::LoadVideoFromData)
      .method("SetVideoUrl", &MediaPlayerCtrl::SetVideoUrl)
      .method("Play", &MediaPlayerCtrl::Play)
      .method("PlayVideo", &MediaPlayerCtrl::PlayVideo)
      .method("PauseVideo", &MediaPlayerCtrl::PauseVideo)
      .method("StopVideo", &MediaPlayerCtrl::StopVideo)
      .method("SetVolume", &MediaPlayerCtrl::SetVolume)
      .method("GetDuration", &MediaPlayerCtrl::GetDuration)
      .method("GetCurrentDuration", &MediaPlayerCtrl::GetCurrentDuration)
      .method("SetSeekBarValue", &MediaPlayerCtrl::SetSeekBarValue)
      .method("GetSeekBarValue", &MediaPlayerCtrl::GetSeekBarValue)
      .method("VideoRawImageTransper", &MediaPlayerCtrl::VideoRawImageTransper)
      .method("Init", &MediaPlayerCtrl::Init)
      .method("Resize", &MediaPlayerCtrl::Resize);
  using I = IntroVideo_Controller;
  // audioList, audioCon and soundNameDic are not registered, so soundNameDic starts with the
  // default entry from the header.
  registry.add<I>("IntroVideo_Controller")
      .field("m_srcVideo", &I::m_srcVideo)
      .field("rawImage", &I::rawImage)
      .field("btnSndStr", &I::btnSndStr)
      .field("isPlay", &I::isPlay)
      .field("isUpdate", &I::isUpdate)
      .method("TouchBtnFn", &I::TouchBtnFn)
      .method("PlayVideo", &I::PlayVideo)
      .method("StopVideo", &I::StopVideo)
      .method("BackBtn_Video", &I::BackBtn_Video)
      .method("HomeBtn_Video", &I::HomeBtn_Video);
  using V = Video_Controller;
  // The pointer handlers are absent here; SeekBarPointer calls them directly. TouchSndFn, which
  // takes a callback, is absent too. audioList and audioCon are looked up by tag in awake and
  // start, so they need no registered reference.
  registry.add<V>("Video_Controller")
      .field("m_srcVideo", &V::m_srcVideo)
      .field("rawImage", &V::rawImage)
      .field("m_srcSlider", &V::m_srcSlider)
      .field("enBar", &V::enBar)
      .field("currentTime", &V::currentTime)
      .field("totalTime", &V::totalTime)
      .field("playBtn", &V::playBtn)
      .field("pauseBtn", &V::pauseBtn)
      .field("topUI", &V::topUI)
      .field("bottomUI", &V::bottomUI)
      .field("soundToggleSetting_Video", &V::soundToggleSetting_Video)
      .field("endPopup", &V::endPopup)
      .field("backBtn", &V::backBtn)
      .field("isHide", &V::isHide)
      .field("isUpdate", &V::isUpdate)
      .field("isPlay", &V::isPlay)
      .field("isSeek", &V::isSeek)
      .method("TouchPlayPauseBtn", &V::TouchPlayPauseBtn)
      .method("TouchBtnFn", &V::TouchBtnFn)
      .method("GotoMainMenu", &V::GotoMainMenu)
      .method("StopVideo", &V::StopVideo)
      .method("BackBtn_Video", &V::BackBtn_Video)
      .method("HomeBtn_Video", &V::HomeBtn_Video)
      .method("PlayVideo", &V::PlayVideo)
      .method("PauseVideo", &V::PauseVideo)
      .method("RestartPlayer", &V::RestartPlayer)
      .method("MoveUI", &V::MoveUI)
      .method("SetSliderValue", &V::SetSliderValue)
      .method("GetSliderValue", &V::GetSliderValue)
      .method("SetSeekBarValue", &V::SetSeekBarValue)
      .method("GetSeekBarValue", &V::GetSeekBarValue)
      .method("BackSceneFindFn", &V::BackSceneFindFn);
  // Each relay method tests this reference first, so while it is empty a drag on the seek bar
  // seeks nothing.
  registry.add<SeekBarPointer>("SeekBarPointer").field("controller", &SeekBarPointer::controller);
  using S = SoundToggleSetting_Video;
  // A value given to isOn does not last: start replaces it with the stored mute state before the
  // buttons and the volume are set.
  registry.add<S>("SoundToggleSetting_Video")
      .field("muteBtn_On", &S::muteBtn_On)
      .field("muteBtn_Off", &S::muteBtn_Off)
      .field("btnSound", &S::btnSound)
      .field("isOn", &S::isOn)
      .field("m_srcVideo", &S::m_srcVideo)
      .method("SoundToggleChangedHandler", &S::SoundToggleChangedHandler)
      .method("SoundBtnOnOff", &S::SoundBtnOnOff)
      .method("GetIsOn", &S::GetIsOn);
}

}  // namespace video
