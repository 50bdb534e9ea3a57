/*
 * Runs the video scene on top of MediaPlayerCtrl: start subscribes and loads, the prepared event
 * fills in the total time and begins playback, and the first frame unlocks the buttons. From then
 * on update copies the playing position to the slider, while pointer events copy the slider to the
 * player; isUpdate and isSeek decide which direction is active. Named routines refresh the time
 * text, hide the bars and settle seeks. on_destroy stops the video and then detaches from it.
 */
#include "video/video_controller.hpp"

#include <cstdio>

#include "audio/sound_then.hpp"
#include "core/data_manager.hpp"
#include "core/navigation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/services.hpp"
#include "engine/input/input.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/event_system.hpp"
#include "core/scene_names.hpp"
#include "video/sound_toggle_setting_video.hpp"

namespace {
// Both start_routine and stop_routine go by these names, so a routine can be stopped without
// keeping its id.
constexpr const char* kAutoHide = "PlayUI_ShowHide";
constexpr const char* kTime = "TimeCheck";
constexpr const char* kSeekSettle = "SeekSettle";
constexpr float kBarSeconds = 0.5f;

float bar_height(const engine::Object& bar) { return bar.rect() ? bar.rect()->size_delta.y : 0.0f; }
void show(const engine::Ref<engine::ui::Button>& b, bool on) {
  if (b) b->object()->set_active(on);
}
}  // namespace

std::string Video_Controller::TimeText(double seconds) {
  // 75 seconds give 75 / 60 = 1 and 75 % 60 = 15, shown as "01:15".
  const int total = DataManager::roundFn(static_cast<float>(seconds));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", (total / 60) % 60, total % 60);
  return text;
}

void Video_Controller::awake() {
  if (rawImage) rawImage->color = engine::Color{1, 1, 1, 0};
  if (engine::Object* o = engine::Runtime::current().find_with_tag("AudioList"))
    audioList = engine::Ref<AudioList>(o->get_component<AudioList>());
  // Locked until OnFirstFrameReady, so these buttons cannot be pressed while the video is loading.
  if (playBtn) playBtn->set_interactable(false);
  if (pauseBtn) pauseBtn->set_interactable(false);
  if (endPopup) endPopup->set_active(false);
  const DataManager* dm = DataManager::current.get();
  // The back button is hidden when the previous scene was home, and also when no DataManager
  // exists.
  if (backBtn) backBtn->set_active(dm && dm->backSceneName != scene_names::Name(scene_names::kHome));
}

void Video_Controller::start() {
  // Subscribing has to come before LoadVideo below, or a quick preparation could finish unheard.
  if (MediaPlayerCtrl* v = m_srcVideo.get()) {
    using P = MediaPlayerCtrl::Player;
    subscriptions_.prepared = v->prepareCompleted.add([this](P*) { OnPrepareCompleted(); });
    subscriptions_.first_frame = v->firstFrameReady.add([this](P*) { OnFirstFrameReady(); });
    subscriptions_.ended = v->loopPointReached.add([this](P*) { OnLoopPointReached(); });
    subscriptions_.error = v->errorReceived.add([this](P*, const std::string& m) { OnError(m); });
    subscriptions_.seek = v->seekCompleted.add([this](P*) { OnSeekCompleted(); });
  }
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager")) {
    audioCon = engine::Ref<Audio_Controller>(o->get_component<Audio_Controller>());
    if (audioCon) audioCon->soundNameDic = soundNameDic;
  }
  const DataManager* dm = DataManager::current.get();
  const std::string file = dm ? dm->videoUrl : std::string(navigation::kTitleSongVideo);
  if (m_srcVideo) m_srcVideo->LoadVideo(engine::device::app_data_path() + "/StreamingAssets/" + file);
  start_routine("SoundSetUp", SoundSetUp());
}

void Video_Controller::on_destroy() {
  for (const char* name : {"URL_Check", kAutoHide, "NaSoundDelayCall", kTime}) stop_routine(name);
  isPlay = false;
  if (m_srcVideo) m_srcVideo->StopVideo();
  Unsubscribe();
  // The scene took the back key for itself; other scenes get it back.
  DataManager::isBack = false;
}

void Video_Controller::Unsubscribe() {
  MediaPlayerCtrl* v = m_srcVideo.get();
  if (!v) return;
  v->prepareCompleted.remove(subscriptions_.prepared);
  v->firstFrameReady.remove(subscriptions_.first_frame);
  v->loopPointReached.remove(subscriptions_.ended);
  v->errorReceived.remove(subscriptions_.error);
  v->seekCompleted.remove(subscriptions_.seek);
  subscriptions_ = {};
}

engine::Routine Video_Controller::SoundSetUp() {
  while (!audioCon || !audioCon->audioList) co_await engine::next_frame;
  audioCon->soundNameDic = soundNameDic;
}

float Video_Controller::volume_from_toggle() const {
  return soundToggleSetting_Video && !soundToggleSetting_Video->GetIsOn() ? 0.0f : 1.0f;
}

bool Video_Controller::paused() const { return m_srcVideo && m_srcVideo->IsPause(); }

// isPlay must already be true here, since TimeCheck leaves its loop at once when it is false.
// Stopping first keeps two routines from running under one name.
void Video_Controller::RestartRoutines() {
  stop_routine(kTime);
  stop_routine(kAutoHide);
  start_routine(kTime, TimeCheck());
  start_routine(kAutoHide, PlayUI_ShowHide());
}

void Video_Controller::OnPrepareCompleted() {
  engine::log::info("OnReady!!!!!!!!!!!");
  const double length = m_srcVideo ? m_srcVideo->GetDuration() : 0.0;
  if (totalTime) totalTime->text = TimeText(length);
  engine::log::info(std::to_string(length));
  // Set before the next two calls: TimeCheck needs it, and PlayVideo then skips its own
  // RestartRoutines.
  isPlay = true;
  RestartRoutines();
  PlayVideo();
  if (soundToggleSetting_Video && m_srcVideo) m_srcVideo->SetVolume(volume_from_toggle());
}

void Video_Controller::OnFirstFrameReady() {
  engine::log::info("OnFirstFrameReady");
  if (rawImage) rawImage->color = engine::Color{1, 1, 1, 1};
  if (playBtn) playBtn->set_interactable(true);
  if (pauseBtn) pauseBtn->set_interactable(true);
}

void Video_Controller::PlayVideo() {
  if (m_srcVideo) m_srcVideo->Play();
  if (!isPlay) {
    isPlay = true;
    RestartRoutines();
    isUpdate = true;
  }
  if (rawImage) rawImage->color = engine::Color{1, 1, 1, 1};
  isPlay = true;
  show(pauseBtn, true);
  show(playBtn, false);
  if (endPopup) endPopup->set_active(false);
  // Playback continues from wherever the slider stands, for example after a drag made while
  // paused. This also sets isSeek, so update leaves the slider alone until SeekSettle clears it.
  SetSeekBarValue(GetSliderValue());
  isUpdate = true;
}

// isPlay stays true while paused; TouchPlayPauseBtn relies on that to tell a pause from a stopped
// video.
void Video_Controller::PauseVideo() {
  if (m_srcVideo) m_srcVideo->PauseVideo();
  show(pauseBtn, false);
  show(playBtn, true);
}

void Video_Controller::PlayTouch() { PlayKeyOnce(audioList.get(), soundNameDic, "touch"); }

void Video_Controller::TouchPlayPauseBtn() {
  stop_routine(kAutoHide);
  engine::log::info(std::string("m_srcVideo.IsPause: ") + (paused() ? "True" : "False") +
                    ", isPlay: " + (isPlay ? "True" : "False"));
  // Not paused with isPlay set means pause; not paused without it means restart, since stopping
  // clears the pause flag. Paused with isPlay set means resume. The hide countdown starts again in
  // each case.
  if (!paused()) {
    if (isPlay) PauseVideo();
    else RestartPlayer();
  } else if (isPlay) {
    PlayVideo();
  }
  PlayTouch();
  start_routine(kAutoHide, PlayUI_ShowHide());
}

void Video_Controller::RestartPlayer() { start_routine("RestartPlayer", RestartRoutine()); }

// stop and prepare go straight to the player; its prepared event still reaches OnPrepareCompleted,
// which sets isPlay and starts the routines again.
engine::Routine Video_Controller::RestartRoutine() {
  MediaPlayerCtrl::Player* p = m_srcVideo ? m_srcVideo->VideoPlayer() : nullptr;
  if (!p) co_return;
  engine::Ref<MediaPlayerCtrl::Player> player(p);
  p->stop();
  p->prepare();
  while (player && !player->is_prepared()) co_await engine::next_frame;
  if (!player) co_return;
  player->play();
  while (player && !player->is_playing()) co_await engine::next_frame;
  engine::log::info("영상 재생 시작됨");
}

void Video_Controller::ShowBarsAndRewind() {
  show(pauseBtn, false);
  show(playBtn, true);
  stop_routine(kTime);
  stop_routine(kAutoHide);
  isHide = false;
  for (const auto& bar : {topUI, bottomUI}) {
    if (!bar) continue;
    // A running slide would go on overwriting the position set below, so it is cancelled first.
    engine::tween::cancel(bar.get());
    if (bar->rect()) bar->rect()->anchored_position.y = 0;
  }
  SetSliderValue(0);
  SetSeekBarValue(0);
  if (currentTime) currentTime->text = TimeText(0);  // the time agrees with the rewound bar
}

void Video_Controller::OnLoopPointReached() {
  ShowBarsAndRewind();
  isPlay = false;
  if (m_srcVideo) m_srcVideo->StopVideo();
  isUpdate = false;
  if (endPopup) endPopup->set_active(true);
  // A looping video goes straight on: isPlay is false by now, so PlayVideo restarts the routines,
  // and it hides the popup just shown.
  if (m_srcVideo && m_srcVideo->isLoop) PlayVideo();
}

void Video_Controller::StopVideo() {
  PlayTouch();
  ShowBarsAndRewind();
  isPlay = false;
  if (m_srcVideo) m_srcVideo->StopVideo();
  isUpdate = false;
}

void Video_Controller::OnError(const std::string& message) { engine::log::error("OnError: " + message); }

void Video_Controller::update() {
  if (isUpdate && m_srcVideo && m_srcSlider) {
    // While a seek is pending the slider keeps its own value instead of the player's position.
    if (!isSeek) SetSliderValue(GetSeekBarValue());
    if (soundToggleSetting_Video) m_srcVideo->SetVolume(volume_from_toggle());
  }
  // isBack latches: later presses are ignored until it is cleared, which on_destroy does.
  if (DataManager::current && !DataManager::isBack && engine::input::key_went_down(engine::input::Key::back)) {
    DataManager::isBack = true;
    PlayClipThen(*this, audioList.get(), btnSndStr, [] {});
  }
}

void Video_Controller::SetSliderValue(float v) {
  // Written without notification, so moving the slider along with the video is not reported as a
  // change of its value.
  if (m_srcSlider) m_srcSlider->set_value_without_notify(v);
  if (enBar) enBar->set_value(v);
}

float Video_Controller::GetSliderValue() const { return m_srcSlider ? m_srcSlider->value() : 0.0f; }

void Video_Controller::SetSeekBarValue(float v) {
  isSeek = true;
  if (m_srcVideo) m_srcVideo->SetSeekBarValue(v);
}

float Video_Controller::GetSeekBarValue() const { return m_srcVideo ? m_srcVideo->GetSeekBarValue() : 0.0f; }

void Video_Controller::OnPointerDown() {
  isUpdate = false;
  PlayTouch();
  stop_routine(kAutoHide);
}

void Video_Controller::OnDrag() {
  SetSeekBarValue(GetSliderValue());
  if (enBar) enBar->set_value(GetSliderValue());
}

void Video_Controller::OnPointerUp() {
  engine::log::info("OnPointerUp!!!!!!!");
  SetSeekBarValue(GetSliderValue());
  // While paused isUpdate stays off, so enBar is copied here by hand; PlayVideo turns isUpdate on
  // again.
  if (paused()) {
    if (enBar) enBar->set_value(GetSliderValue());
  } else {
    isUpdate = true;
  }
  start_routine(kAutoHide, PlayUI_ShowHide());
}

void Video_Controller::OnPointerExit() {
  if (paused()) {
    if (enBar) enBar->set_value(GetSliderValue());
  } else {
    isUpdate = true;
  }
}

void Video_Controller::OnSeekCompleted() {
  // Each completed seek restarts the wait, so during a drag isSeek stays true until 0.35 seconds
  // after the last one.
  stop_routine(kSeekSettle);
  start_routine(kSeekSettle, SeekSettle());
}

engine::Routine Video_Controller::SeekSettle() {
  isSeek = true;
  co_await engine::seconds(0.35);
  isSeek = false;
}

engine::Routine Video_Controller::TimeCheck() {
  while (isPlay) {
    if (currentTime && m_srcVideo) currentTime->text = TimeText(m_srcVideo->GetCurrentDuration());
    co_await engine::seconds(1.0);
  }
}

engine::Routine Video_Controller::PlayUI_ShowHide() {
  co_await engine::seconds(3.0);
  // MoveUI toggles, so this hides the bars only if they are showing; TouchBtnFn and
  // ShowBarsAndRewind stop this routine before they move the bars.
  MoveUI();
}

void Video_Controller::MoveUI() {
  using engine::tween::Ease;
  for (const auto& bar : {topUI, bottomUI})
    if (bar) engine::tween::cancel(bar.get());
  if (isHide) {
    if (topUI) engine::tween::move_anchored_y(topUI.get(), 0, kBarSeconds).set_ease(Ease::out_expo);
    // The hide countdown starts when the bottom bar has arrived, so without bottomUI none is
    // started here. The Ref covers the case that the controller is destroyed during the slide.
    if (bottomUI)
      engine::tween::move_anchored_y(bottomUI.get(), 0, kBarSeconds).set_ease(Ease::out_expo).on_complete(
          [self = engine::Ref<Video_Controller>(this)] {
            if (self) self->start_routine(kAutoHide, self->PlayUI_ShowHide());
          });
  } else {
    // With bars 120 high, the top one slides to y 120 and the bottom one to -120; both are shown
    // at 0.
    if (topUI) engine::tween::move_anchored_y(topUI.get(), bar_height(*topUI), kBarSeconds).set_ease(Ease::in_expo);
    if (bottomUI)
      engine::tween::move_anchored_y(bottomUI.get(), -bar_height(*bottomUI), kBarSeconds).set_ease(Ease::in_expo);
  }
  // Flipped when the slide begins, so a tap halfway through reverses it.
  isHide = !isHide;
}

void Video_Controller::TouchBtnFn() {
  // A countdown left running would toggle the bars back within its three seconds.
  stop_routine(kAutoHide);
  MoveUI();
}

void Video_Controller::TouchSndFn(std::function<void()> callback) {
  PlayKeyThen(*this, audioList.get(), soundNameDic, "touch", std::move(callback));
}

void Video_Controller::GotoMainMenu() {
  stop_routine("NaSoundDelayCall");
  PlayClipThen(*this, audioList.get(), btnSndStr, nullptr);
  if (DataManager* dm = DataManager::current.get()) BackSceneFindFn(dm->backSceneName);
}

void Video_Controller::BackSceneFindFn(std::string sceneName) {
  const auto parts = scene_names::split_name(sceneName);
  engine::log::info("sssss: " + (parts.empty() ? std::string() : parts.back()));
  DataManager* dm = DataManager::current.get();
  // The fourth part of the name, index 3, selects the target; a shorter name or another word
  // starts no navigation.
  if (!dm || parts.size() < 4) return;
  for (const std::string_view suffix : {scene_names::kMain, scene_names::kHome}) {
    if (parts[3] == scene_names::Word(suffix)) {
      navigation::Go(*dm, {.next = suffix});
      return;
    }
  }
}

void Video_Controller::PressedButtonSound() {
  // Disabling the focused button keeps it from being pressed twice.
  if (engine::Object* o = engine::ui::focused_object())
    if (auto* b = o->get_component<engine::ui::Button>()) b->set_interactable(false);
  PlayClipThen(*this, audioList.get(), btnSndStr, [] {});
}

void Video_Controller::BackBtn_Video() { PressedButtonSound(); }
void Video_Controller::HomeBtn_Video() { PressedButtonSound(); }

// Each relay method does nothing until controller is set.
void SeekBarPointer::on_pointer_down(const engine::ui::PointerEventData&) {
  if (controller) controller->OnPointerDown();
}
void SeekBarPointer::on_pointer_up(const engine::ui::PointerEventData&) {
  if (controller) controller->OnPointerUp();
}
void SeekBarPointer::on_pointer_enter(const engine::ui::PointerEventData&) {
  if (controller) controller->OnPointerEnter();
}
void SeekBarPointer::on_pointer_exit(const engine::ui::PointerEventData&) {
  if (controller) controller->OnPointerExit();
}
void SeekBarPointer::on_drag(const engine::ui::PointerEventData&) {
  if (controller) controller->OnDrag();
}

