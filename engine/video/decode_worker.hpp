#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/video/audio_ring.hpp"
#include "engine/video/media_decoder.hpp"

namespace engine::video {

// Decodes one file on its own thread: opens it, then keeps a few pictures queued ahead of
// the player and feeds the sound ring. Seeks are exact: after a seek the first queued
// picture is the one on screen at the target time. Every picture carries the serial of the
// seek it belongs to.
class DecodeWorker {
 public:
  struct Options {
    int audio_rate = 48000;
    int decoder_threads = 0;
    std::size_t max_frames = 6;   // pictures queued ahead
    bool drop_late_audio = false; // never wait for the mixer (virtual clock)
  };

  DecodeWorker(std::string path, Options options, std::shared_ptr<AudioRing> ring, std::uint32_t serial);
  ~DecodeWorker();  // stops and joins the thread
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  enum class State { opening, ready, failed };
  State state() const;
  // Blocks until the file is open with its first picture queued, or has failed.
  State wait_ready();
  MediaInfo info() const;
  MediaError error() const;

  // Asks for an exact seek; the pictures after it carry `serial`.
  void seek(double seconds, std::uint32_t serial);
  // True once the first picture after the seek with `serial` is queued (or the file ended).
  bool seek_done(std::uint32_t serial) const;
  void wait_seek(std::uint32_t serial);

  // Takes the queued pictures of `serial` due at `t`, leaving the latest in `shown` (which is
  // kept when none is due). With `wait`, first blocks until a later picture is queued or the
  // stream has ended or failed. With `at_least_one` the earliest picture is taken even when
  // it is not yet due. Returns true when `shown` changed.
  bool take_due(double t, std::uint32_t serial, bool wait, VideoFrame& shown, bool at_least_one = false);
  // True when the stream of `serial` has ended and every picture has been taken; `end_time`
  // is when its last picture or sound ends.
  bool drained(std::uint32_t serial, double& end_time) const;

  // The mixer is paused: wait for sound room however long it takes.
  void set_paused(bool paused);

 private:
  void run();
  bool push_frame(VideoFrame frame);  // false when a command interrupted the wait
  void push_audio(AudioBlock& block);
  bool command_pending_locked() const { return stop_ || seek_requested_; }

  std::string path_;
  Options options_;
  std::shared_ptr<AudioRing> ring_;
  MediaDecoder decoder_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::opening;
  MediaInfo info_;
  MediaError error_;
  std::deque<VideoFrame> queue_;
  bool stop_ = false;
  bool paused_ = true;
  bool seek_requested_ = false;
  double seek_target_ = 0;
  std::uint32_t requested_serial_ = 0;
  std::uint32_t serial_ = 0;       // serial the thread decodes for
  std::uint32_t done_serial_ = 0;  // latest serial whose seek finished
  bool ended_ = false;
  double end_time_ = 0;
  // The reader's last read (AudioRing::last_read_ns) when sound was last dropped for want of
  // one; while it stays the same, the reader is still away (the decode thread's own).
  std::optional<std::int64_t> absent_reader_at_;

  std::thread thread_;
};

}  // namespace engine::video
