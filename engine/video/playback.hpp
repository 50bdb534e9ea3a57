#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/video/decode_worker.hpp"
#include "engine/video/master_clock.hpp"
#include "engine/video/video_audio_source.hpp"

namespace engine::video {

// Playback of one video file, driven from the main thread once per frame by update().
// Decoding runs on a worker thread. With the virtual clock every update waits for the
// decoder, so the same updates show the same pictures and raise the same notifications
// on every run; otherwise nothing waits and the sound is the master clock.
class Playback {
 public:
  struct Options {
    bool virtual_clock = true;
    int audio_rate = 48000;
    int decoder_threads = 0;
    std::size_t max_queued_frames = 6;
  };

  enum class EventKind { prepared, seek_completed, end_reached, error };
  struct Event {
    EventKind kind;
    std::string message;  // for errors
  };

  explicit Playback(Options options);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // A new file; stops what was playing.
  void set_source(std::string path);
  const std::string& source() const { return source_; }

  // Opens the file and decodes its first picture; `prepared` follows in an update. Does
  // nothing while preparing or prepared.
  void prepare();
  // Starts (preparing first when needed), resumes when paused, restarts after the end.
  void play();
  void pause();
  // Ends playback and closes the file; prepare or play opens it again.
  void stop();
  // Exact seek; `seek_completed` follows once the picture at `seconds` is there.
  void seek(double seconds);

  void set_looping(bool looping) { looping_ = looping; }
  bool looping() const { return looping_; }

  bool is_preparing() const { return worker_ && !prepared_; }
  bool is_prepared() const { return prepared_; }
  bool is_playing() const { return playing_ && !paused_; }
  bool is_paused() const { return paused_; }
  bool is_seeking() const { return seek_serial_.has_value(); }

  double time() const;
  double length() const;
  const MediaInfo& info() const { return info_; }
  // The picture on screen (empty before the first) and its number in the stream (0: none).
  const VideoFrame& frame() const { return frame_; }
  std::int64_t frame_number() const { return frame_.empty() ? 0 : frame_.number; }
  // Counts picture changes, so a texture is refreshed only when needed.
  std::uint64_t frame_version() const { return frame_version_; }

  // The sound of the video for the mixer (one source for the player's lifetime).
  const std::shared_ptr<VideoAudioSource>& audio() const { return audio_; }
  void set_volume(float volume) { audio_->set_volume(volume); }
  void set_muted(bool muted) { audio_->set_muted(muted); }

  // One frame of `dt` seconds: takes finished work from the decoder, moves the clock and
  // shows the picture due. Returns the notifications of this frame in order.
  std::vector<Event> update(double dt);

 private:
  void start_worker();
  void request_seek(double seconds, bool notify);
  void set_audio_paused(bool paused);
  void finish_prepare(std::vector<Event>& events);
  std::optional<double> audio_position() const;

  Options options_;
  std::string source_;
  std::shared_ptr<AudioRing> ring_;
  std::shared_ptr<VideoAudioSource> audio_;
  std::unique_ptr<DecodeWorker> worker_;
  MediaInfo info_;
  MasterClock clock_;
  VideoFrame frame_;
  std::uint64_t frame_version_ = 0;
  std::uint32_t serial_ = 0;

  bool prepared_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool looping_ = false;
  bool ended_ = false;
  std::optional<std::uint32_t> seek_serial_;  // seek in flight
  bool seek_notifies_ = true;
  double seek_target_ = 0;
  std::optional<double> seek_after_prepare_;
  std::optional<std::string> pending_error_;
};

}  // namespace engine::video
