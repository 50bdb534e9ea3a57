/*
 * Ties one Playback to a scene object's life cycle, to the mixer and to a texture. The constructor
 * hands the playback's sound source to the mixer; update then advances playback, refreshes the
 * texture if the frame version has moved, and raises the resulting events. No picture is uploaded
 * until texture() is first called, so a player used for its sound alone skips that work.
 */
#include "engine/video/video_player.hpp"

#include "engine/video/video_module.hpp"

namespace engine::video {

namespace {
// Read once per player: a later change to settings() does not reach players that already exist.
Playback::Options playback_options() {
  Playback::Options o;
  o.virtual_clock = settings().virtual_clock;
  o.decoder_threads = settings().decoder_threads;
  o.audio_rate = audio::kSampleRate;
  return o;
}
}  // namespace

VideoPlayer::VideoPlayer() : playback_(std::make_unique<Playback>(playback_options())) {
  output_ = audio::mixer().add_stream(*playback_->audio());
}

VideoPlayer::~VideoPlayer() {
  output_.release();  // the mixer stops reading before the sound source goes
  playback_.reset();
}

void VideoPlayer::set_url(std::string path) { playback_->set_source(std::move(path)); }

std::shared_ptr<render::Texture> VideoPlayer::texture() {
  if (!texture_) refresh_texture();
  return texture_;
}

void VideoPlayer::refresh_texture() {
  const VideoFrame& f = playback_->frame();
  if (f.empty()) return;
  // The texture is reused while the picture size holds. A new size makes a new texture, so a
  // caller that kept the old pointer has to ask texture() again.
  if (!texture_ || texture_->width() != f.width() || texture_->height() != f.height())
    texture_ = render::Texture::create_streaming(f.width(), f.height(), render::Texture::Format::iyuv);
  texture_->update_yuv(f.plane(0), f.pitch(0), f.plane(1), f.pitch(1), f.plane(2), f.pitch(2));
  texture_version_ = playback_->frame_version();
}

void VideoPlayer::set_direct_audio_volume(int track, float volume) {
  if (track == 0) playback_->set_volume(volume);
}
float VideoPlayer::direct_audio_volume(int track) const { return track == 0 ? playback_->audio()->volume() : 0.0f; }
void VideoPlayer::set_direct_audio_mute(int track, bool mute) {
  if (track == 0) playback_->set_muted(mute);
}
bool VideoPlayer::direct_audio_mute(int track) const { return track == 0 && playback_->audio()->muted(); }

void VideoPlayer::on_enable() {
  if (play_on_enable && !url().empty()) play();
}

void VideoPlayer::on_disable() { stop(); }

// Only the mixer output is let go here; playback_ itself lives until the destructor, so the
// accessors that dereference it still work.
void VideoPlayer::on_destroy() {
  output_.release();
  playback_->stop();
}

void VideoPlayer::update() {
  const auto events = playback_->update(Runtime::current().time().unscaled_delta);
  // Done before the events are raised, so a listener finds the texture already showing the current
  // picture.
  if (texture_ && texture_version_ != playback_->frame_version()) refresh_texture();
  for (const auto& e : events) {
    switch (e.kind) {
      case Playback::EventKind::prepared: prepare_completed.raise(*this); break;
      case Playback::EventKind::seek_completed: seek_completed.raise(*this); break;
      case Playback::EventKind::end_reached: loop_point_reached.raise(*this); break;
      case Playback::EventKind::error: error_received.raise(*this, e.message); break;
    }
  }
}

}  // namespace engine::video
