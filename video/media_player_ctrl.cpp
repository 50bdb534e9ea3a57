/*
 * Drives a Player on the same object and turns its events into picture, flags and callbacks.
 * LoadVideo sets the address and asks for preparation; the prepared event starts
 * FirstFrameRoutine, which plays, waits for a picture, reveals the image and runs the start
 * callback. The loop point event pauses the player and runs the end callback. The events arrive
 * only between on_enable and on_disable, and awake must have set the player before on_enable can
 * subscribe.
 */
#include "video/media_player_ctrl.hpp"

#include "engine/core/log.hpp"
#include "engine/core/number_text.hpp"
#include "engine/device/services.hpp"

void MediaPlayerCtrl::awake() {
  Player* p = object()->get_component<Player>();
  if (!p) {
    p = object()->add_component<Player>();
    // Set just for a Player added here; one already on the object keeps its own setting.
    p->play_on_enable = false;
  }
  player = engine::Ref<Player>(p);
  if (rawImage) rawImage->color = TRANSPER_COLOR;
  StopVideo();
}

void MediaPlayerCtrl::on_enable() {
  Player* p = player.get();
  // Remembering the subscribed player keeps a repeated enable from adding every handler twice.
  if (!p || subscribed_to_ == p) return;
  subscribed_to_ = p;
  subscriptions_.prepared = p->prepare_completed.add([this](Player& s) { OnPrepareCompleted(s); });
  subscriptions_.ended = p->loop_point_reached.add([this](Player& s) { OnLoopPointReached(s); });
  subscriptions_.error =
      p->error_received.add([this](Player& s, const std::string& m) { OnErrorReceived(s, m); });
  subscriptions_.seek = p->seek_completed.add([this](Player& s) { OnSeekCompleted(s); });
}

void MediaPlayerCtrl::start() {
  if (isAutoPlay) LoadVideo(videoPath);
}

void MediaPlayerCtrl::on_disable() {
  Unsubscribe();
  // Stops a routine still waiting for its first frame, which would otherwise go on to reveal the
  // image and run the start callback.
  if (first_frame_routine_) stop_routine(first_frame_routine_);
  first_frame_routine_ = 0;
}

void MediaPlayerCtrl::Unsubscribe() {
  Player* p = player.get();
  // The ids belong to the player they came from, so they are removed from that one alone; if it is
  // gone or replaced, they are simply dropped.
  if (p && p == subscribed_to_) {
    p->prepare_completed.remove(subscriptions_.prepared);
    p->loop_point_reached.remove(subscriptions_.ended);
    p->error_received.remove(subscriptions_.error);
    p->seek_completed.remove(subscriptions_.seek);
  }
  subscribed_to_ = nullptr;
}

void MediaPlayerCtrl::LoadVideo(const std::string& path, std::function<void()> endCallBack_,
                                std::function<void()> startCallBack_) {
  // An empty argument leaves the callback from an earlier call in place, so LoadVideo(path) keeps
  // one that has not run yet.
  if (endCallBack_) endCallBack = std::move(endCallBack_);
  if (startCallBack_) startCallBack = std::move(startCallBack_);
  Player* p = player.get();
  if (!p) return;
  p->set_enabled(true);
  SetVideoUrl(path);
  // The player does not start preparing on its own, so ask for it here.
  p->prepare();
}

void MediaPlayerCtrl::SetVideoUrl(const std::string& url) {
  if (Player* p = player.get()) {
    p->set_url(url);
    // Looping stays off while loading; FirstFrameRoutine applies isLoop just before playing.
    p->set_looping(false);
  }
  engine::log::info("url : " + url);
}

void MediaPlayerCtrl::Play() {
  engine::log::info("sss");
  Player* p = player.get();
  if (!p) return;
  // Unless paused, playback goes through prepare() and starts from the prepared event; after a
  // pause the player resumes directly.
  if (!isPause) {
    p->prepare();
  } else {
    isPause = false;
    p->play();
  }
}

void MediaPlayerCtrl::PlayVideo() {
  // Play() reads isPause to choose between resuming and preparing, so it has to run before the
  // flag is cleared below.
  Play();
  isPlay = true;
  isPause = false;
  isUpdate = true;
}

void MediaPlayerCtrl::PauseVideo() {
  if (Player* p = player.get()) p->pause();
  isPause = true;
}

void MediaPlayerCtrl::StopVideo() {
  isPlay = false;
  if (Player* p = player.get()) {
    p->pause();
    p->set_time(0);
  }
  // Clearing the pause makes the next Play() prepare again instead of resuming.
  isPause = false;
  isUpdate = false;
}

void MediaPlayerCtrl::SetVolume(float v) {
  if (Player* p = player.get()) p->set_direct_audio_volume(0, v);
}

double MediaPlayerCtrl::GetDuration() {
  Player* p = player.get();
  return p ? p->length() : 0.0;
}

double MediaPlayerCtrl::GetCurrentDuration() {
  Player* p = player.get();
  return p ? p->time() : 0.0;
}

void MediaPlayerCtrl::SetSeekBarValue(float f) {
  isSeek = true;
  // f is a fraction of the length: 0.25 of an 80 second video seeks to 20 seconds.
  if (Player* p = player.get()) p->set_time(p->length() * static_cast<double>(f));
}

float MediaPlayerCtrl::GetSeekBarValue() {
  const double length = GetDuration();
  // Avoids dividing by zero when there is no player or its length is still 0. Otherwise the result
  // is a fraction too: 20 of 80 seconds gives 20 / 0.8 * 0.01 = 0.25.
  if (length == 0) return 0.0f;
  return static_cast<float>((GetCurrentDuration() / (length / 100)) * 0.01);
}

void MediaPlayerCtrl::VideoRawImageTransper() {
  if (rawImage) rawImage->color = TRANSPER_COLOR;
}

void MediaPlayerCtrl::Init() {
  VideoRawImageTransper();
  StopVideo();
}

void MediaPlayerCtrl::Resize() {
  m_iOrgWidth = engine::device::screen_width();
  m_iOrgHeight = engine::device::screen_height();
  // The ratio also becomes the image's scale in portrait: 1080 x 1920 gives 0.5625 on each axis. A
  // square screen counts as horizontal and keeps scale 1.
  const float ratio = m_iOrgHeight != 0 ? static_cast<float>(m_iOrgWidth) / static_cast<float>(m_iOrgHeight) : 1.0f;
  engine::log::info("fratio : " + engine::float_text(ratio));
  engine::ui::RawImage* image = rawImage.get();
  if (m_iOrgWidth < m_iOrgHeight) {
    currentOrient = orient::Vertical;
    engine::log::info("Vertical");
    engine::log::info(std::to_string(m_iOrgWidth) + ", " + std::to_string(m_iOrgHeight));
    if (image) image->transform().scale = {ratio, ratio, ratio};
  } else {
    currentOrient = orient::Horizontal;
    engine::log::info("Horizontal");
    if (image) image->transform().scale = {1, 1, 1};
  }
}

void MediaPlayerCtrl::OnPrepareCompleted(Player& source) {
  if (&source != player.get()) return;
  prepareCompleted.raise(&source);
  first_frame_routine_ = start_routine(FirstFrameRoutine());
}

// The player can disappear while the routine is suspended, so it is tested again after each wait
// before p is used.
engine::Routine MediaPlayerCtrl::FirstFrameRoutine() {
  Player* p = player.get();
  if (!p) co_return;
  p->set_looping(isLoop);
  p->play();
  while (player && player->frame() <= 0) co_await engine::next_frame;
  if (!player) co_return;
  p->set_direct_audio_mute(0, true);
  // The texture is assigned one end of frame before the colour turns to opaque white, with track 0
  // muted in between.
  if (rawImage) rawImage->texture = p->texture();
  co_await engine::end_of_frame;
  if (!player) co_return;
  p->set_direct_audio_mute(0, false);
  firstFrameReady.raise(p);
  if (rawImage) rawImage->color = {1, 1, 1, 1};
  Resize();
  if (startCallBack) {
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself call LoadVideo with a new start callback without that being wiped afterwards.
    auto callback = std::move(startCallBack);
    startCallBack = nullptr;
    callback();
  }
  if (rawImage) rawImage->set_enabled(true);
}

void MediaPlayerCtrl::OnLoopPointReached(Player& source) {
  loopPointReached.raise(&source);
  // Fetched after the listeners have run, since one of them may have removed the player. isPlay is
  // read before the pause and so records whether the player was still running.
  Player* p = player.get();
  isPlay = p && p->is_playing();
  if (p) p->pause();
  isUpdate = false;
  if (endCallBack) {
    // Cleared before the call, as with startCallBack, so the callback can load the next video and
    // set a new end callback.
    auto callback = std::move(endCallBack);
    endCallBack = nullptr;
    callback();
  }
}

void MediaPlayerCtrl::OnErrorReceived(Player& source, const std::string& message) {
  errorReceived.raise(&source, message);
}

void MediaPlayerCtrl::OnSeekCompleted(Player& source) {
  if (!player) return;
  if (!seekCompleted.empty()) {
    seekCompleted.raise(&source);
    isSeek = false;
  }
}

