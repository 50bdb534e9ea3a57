/*
 * Holds the state that one video shares between its callers and its player: flags, the last
 * measured screen size, two one-shot callbacks and the listener lists. Callers attach listeners or
 * pass callbacks and then load; the notifications follow in the order prepared, first frame, end.
 * The flags are set by the methods here rather than read from the player on request.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/video/listeners.hpp"
#include "engine/video/video_player.hpp"
#include "video/register_types.hpp"

// The app's video component: drives the video player on its object, keeps the image that
// shows the video transparent until a picture is really there, fits the image to the
// screen's orientation and raises the player's notifications as its own.
class MediaPlayerCtrl : public engine::Component {
 public:
  using Player = engine::video::VideoPlayer;
  enum class orient { Vertical = 1, Horizontal = 2 };

  engine::Ref<Player> player;
  engine::Ref<engine::ui::RawImage> rawImage;
  std::string videoPath;
  bool isAutoPlay = false;
  bool isLoop = false;
  bool isPlay = false;
  // Decides whether Play resumes or prepares again.
  bool isPause = false;
  bool isUpdate = false;
  // Set by SetSeekBarValue and cleared after the seek listeners have run.
  bool isSeek = false;
  static constexpr engine::Color TRANSPER_COLOR{0, 0, 0, 0};
  // Screen size at the last Resize, not the size of the video.
  int m_iOrgWidth = 0;
  int m_iOrgHeight = 0;
  orient currentOrient = orient::Vertical;
  // Each callback is dropped as it runs, so it serves one load.
  std::function<void()> startCallBack;
  std::function<void()> endCallBack;

  engine::video::Listeners<Player*> prepareCompleted;
  engine::video::Listeners<Player*> firstFrameReady;
  engine::video::Listeners<Player*> loopPointReached;
  engine::video::Listeners<Player*, const std::string&> errorReceived;
  engine::video::Listeners<Player*> seekCompleted;

  engine::ui::RawImage* VideoRawImage() const { return rawImage.get(); }
  void VideoRawImage(engine::ui::RawImage* image) { rawImage = engine::Ref<engine::ui::RawImage>(image); }
  bool IsPlay() const { return isPlay; }
  void IsPlay(bool value) { isPlay = value; }
  bool IsPause() const { return isPause; }
  void IsPause(bool value) { isPause = value; }
  bool IsSeek() const { return isSeek; }
  void IsSeek(bool value) { isSeek = value; }
  Player* VideoPlayer() const { return player.get(); }

  void LoadVideo(const std::string& path, std::function<void()> endCallBack = {},
                 std::function<void()> startCallBack = {});
  void SetVideoUrl(const std::string& url);
  void Play();
  void PlayVideo();
  void PauseVideo();
  void StopVideo();
  void SetVolume(float v);
  double GetDuration();
  double GetCurrentDuration();
  void SetSeekBarValue(float f);
  float GetSeekBarValue();
  void VideoRawImageTransper();
  void Init();
  void Resize();

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void on_disable() override;

 private:
  void OnPrepareCompleted(Player& source);
  void OnLoopPointReached(Player& source);
  void OnErrorReceived(Player& source, const std::string& message);
  void OnSeekCompleted(Player& source);
  engine::Routine FirstFrameRoutine();
  void Unsubscribe();
  // Gives the registry a one-argument form: a member pointer to LoadVideo would carry all three
  // parameters, since default arguments are not part of its type.
  void LoadVideoFromData(const std::string& path) { LoadVideo(path); }
  // Needed for access to the private LoadVideoFromData.
  friend void video::register_types(engine::TypeRegistry& registry);

  struct Subscriptions {
    int prepared = 0, ended = 0, error = 0, seek = 0;
  };
  Subscriptions subscriptions_;
  // Compared only, never dereferenced; tells Unsubscribe whether the stored ids belong to the
  // current player.
  Player* subscribed_to_ = nullptr;
  engine::RoutineId first_frame_routine_ = 0;
};
