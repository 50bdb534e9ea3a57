#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/core/component.hpp"
#include "engine/render/texture.hpp"
#include "engine/video/listeners.hpp"
#include "engine/video/playback.hpp"

namespace engine::video {

// A video on a scene object: decodes a file into a texture and plays its sound through
// the mixer. Notifications are raised on the main thread in the object's update.
class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  // The file to play; a new one stops what plays.
  void set_url(std::string path);
  const std::string& url() const { return playback_->source(); }
  // Starts playing by itself when it becomes enabled with a url.
  bool play_on_enable = true;

  void prepare() { playback_->prepare(); }
  void play() { playback_->play(); }
  void pause() { playback_->pause(); }
  void stop() { playback_->stop(); }

  bool is_prepared() const { return playback_->is_prepared(); }
  bool is_playing() const { return playback_->is_playing(); }
  bool is_paused() const { return playback_->is_paused(); }
  bool is_looping() const { return playback_->looping(); }
  void set_looping(bool looping) { playback_->set_looping(looping); }

  // Position and length in seconds; setting the time seeks (seek_completed follows).
  double time() const { return playback_->time(); }
  void set_time(double seconds) { playback_->seek(seconds); }
  double length() const { return playback_->length(); }
  // Index of the picture on screen in the stream, 0 for the first; -1 while none is shown.
  std::int64_t frame() const { return playback_->frame_number() - 1; }
  int width() const { return playback_->info().width; }
  int height() const { return playback_->info().height; }

  // The texture that shows the current picture (kept up to date every frame once asked
  // for); nullptr before the first picture.
  std::shared_ptr<render::Texture> texture();

  // Sound tracks: track 0 is the file's sound; other tracks do not exist and are ignored.
  void set_direct_audio_volume(int track, float volume);
  float direct_audio_volume(int track) const;
  void set_direct_audio_mute(int track, bool mute);
  bool direct_audio_mute(int track) const;

  Listeners<VideoPlayer&> prepare_completed;
  Listeners<VideoPlayer&> loop_point_reached;
  Listeners<VideoPlayer&> seek_completed;
  Listeners<VideoPlayer&, const std::string&> error_received;

  Playback& playback() { return *playback_; }

 protected:
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void on_destroy() override;

 private:
  void refresh_texture();

  std::unique_ptr<Playback> playback_;
  audio::StreamOutput output_;
  std::shared_ptr<render::Texture> texture_;
  std::uint64_t texture_version_ = 0;
};

}  // namespace engine::video
