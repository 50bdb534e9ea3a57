/*
 * Plays an intro video and then goes to the home scene. start() hooks the player's events and
 * launches the copy routine, which makes sure of an intact copy and loads it. From there events
 * lead: prepared starts playback, the first frame reveals the picture, and the end, an error or a
 * touch stops the video and calls GoHome().
 */
#include "video/intro_video_controller.hpp"

#include <filesystem>

#include "core/data_manager.hpp"
#include "core/navigation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/services.hpp"
#include "video/intro_copy.hpp"

namespace fs = std::filesystem;

void IntroVideo_Controller::awake() {
  // Alpha 0 keeps the picture invisible until OnFirstFrameReady() sets it to 1.
  if (rawImage) rawImage->color = engine::Color{1, 1, 1, 0};
  if (engine::Object* o = engine::Runtime::current().find_with_tag("AudioList"))
    audioList = engine::Ref<AudioList>(o->get_component<AudioList>());
}

void IntroVideo_Controller::start() {
  // Hooked before CopyAndLoad starts, so events raised by loading find their handlers. The lambdas
  // hold `this`, so on_destroy() has to remove them.
  if (MediaPlayerCtrl* v = m_srcVideo.get()) {
    subscriptions_.prepared = v->prepareCompleted.add([this](MediaPlayerCtrl::Player*) { OnPrepareCompleted(); });
    subscriptions_.first_frame = v->firstFrameReady.add([this](MediaPlayerCtrl::Player*) { OnFirstFrameReady(); });
    subscriptions_.error =
        v->errorReceived.add([this](MediaPlayerCtrl::Player*, const std::string& m) { OnError(m); });
    subscriptions_.ended = v->loopPointReached.add([this](MediaPlayerCtrl::Player*) { OnLoopPointReached(); });
  }
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager")) {
    audioCon = engine::Ref<Audio_Controller>(o->get_component<Audio_Controller>());
    if (audioCon) audioCon->soundNameDic = soundNameDic;
  }
  if (m_srcVideo) m_srcVideo->isLoop = false;
  const DataManager* dm = DataManager::current.get();
  // Falls back to a fixed file name when there is no DataManager.
  start_routine("CopyAndLoad", CopyAndLoad(dm ? dm->introVideoUrl : std::string("vemo_b_kor_intro.mp4")));
  start_routine("SoundSetUp", SoundSetUp());
}

void IntroVideo_Controller::on_destroy() {
  stop_routine("DelayCall");
  isPlay = false;
  if (m_srcVideo) m_srcVideo->StopVideo();
  Unsubscribe();
}

void IntroVideo_Controller::Unsubscribe() {
  MediaPlayerCtrl* v = m_srcVideo.get();
  // With the player gone there is nothing left to remove the handlers from.
  if (!v) return;
  v->prepareCompleted.remove(subscriptions_.prepared);
  v->firstFrameReady.remove(subscriptions_.first_frame);
  v->errorReceived.remove(subscriptions_.error);
  v->loopPointReached.remove(subscriptions_.ended);
  subscriptions_ = {};
}

// `file` is taken by value: a reference could dangle, as the caller's string may be gone when the
// coroutine runs. There is no co_await, so check, copy and load run in one step.
engine::Routine IntroVideo_Controller::CopyAndLoad(std::string file) {
  const std::string source = engine::device::app_data_path() + "/StreamingAssets/" + file;
  const std::string destination = engine::device::persistent_data_path() + "/" + file;
  std::error_code ec;
  // Remembered so that the first copy, where nothing was present, is not logged as damage.
  const bool present = fs::exists(destination, ec);
  if (!present || !CopyIsIntact(destination)) {
    // A copy that no longer matches its check (cut short, emptied, overwritten) is made again.
    if (present) engine::log::warning("intro copy damaged, copied again: " + destination);
    const std::string error = CopyFileAtomically(source, destination);
    if (!error.empty()) {
      engine::log::error("Video copy error (WWW): " + error);
      // Without a video the child must still reach the home.
      if (DataManager::isDupge && DataManager::current) DataManager::current->SetDupgePopupVisible(false);
      GoHome();
      co_return;
    }
  }
  if (m_srcVideo) m_srcVideo->LoadVideo(destination);
  if (DataManager::isDupge && DataManager::current) DataManager::current->SetDupgePopupVisible(false);
}

engine::Routine IntroVideo_Controller::SoundSetUp() {
  while (!audioCon || !audioCon->audioList) co_await engine::next_frame;
  // Set again after start(), since the controller or its list may turn up only some frames later.
  audioCon->soundNameDic = soundNameDic;
}

void IntroVideo_Controller::OnPrepareCompleted() {
  engine::log::info("OnReady!!!!!!!!!!!");
  isPlay = true;
  PlayVideo();
}

void IntroVideo_Controller::PlayVideo() {
  if (m_srcVideo) m_srcVideo->Play();
  isUpdate = true;
  isPlay = true;
}

void IntroVideo_Controller::OnFirstFrameReady() {
  engine::log::info("OnFirstFrameReady");
  engine::log::info("Bazinga");
  if (rawImage) rawImage->color = engine::Color{1, 1, 1, 1};
}

void IntroVideo_Controller::OnLoopPointReached() {
  engine::log::info("OnEnd");
  // Stops first in both cases; a looping video is then started afresh. start() turns isLoop off,
  // so unless it is set again the way leads home.
  StopVideo();
  if (m_srcVideo && m_srcVideo->isLoop) {
    PlayVideo();
    return;
  }
  GoHome();
}

void IntroVideo_Controller::StopVideo() {
  isPlay = false;
  if (m_srcVideo) m_srcVideo->StopVideo();
  isUpdate = false;
}

// Does nothing without a DataManager, so the scene then stays.
void IntroVideo_Controller::GoHome() {
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  navigation::Go(*dm, {.next = scene_names::kHome});
}

void IntroVideo_Controller::TouchBtnFn() {
  // Stops playback before the scene change.
  StopVideo();
  engine::log::info("Intro Cancle!!!!!");
  if (DataManager* dm = DataManager::current.get()) {
    GoHome();
    engine::log::info(navigation::SceneName(*dm, scene_names::kLoading));
  }
}

void IntroVideo_Controller::OnError(const std::string& message) {
  engine::log::error("OnError: " + message);
  // A video that cannot play must not hold the child here: go on as at its end.
  StopVideo();
  if (DataManager::isDupge && DataManager::current) DataManager::current->SetDupgePopupVisible(false);
  GoHome();
}

