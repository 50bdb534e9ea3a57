/*
 * Drives one video from calls made by its owner: requests change flags or start a seek, and
 * update() turns the worker's progress into events, clock movement and a new picture. Each update
 * handles one stage: opening, failure, a seek in flight, or normal playing. A serial that grows
 * with every start, stop and seek ties pictures and sound to the current position, so output from
 * before a seek is not taken for new.
 */
#include "engine/video/playback.hpp"

#include <algorithm>

namespace engine::video {

namespace {
// Tolerance for rounding in a clock summed from frame times: with an end at 2.0 s, a position of
// 1.9996 already counts as the end.
constexpr double kEndSlack = 0.0005;
}

Playback::Playback(Options options)
    : options_(options),
      ring_(std::make_shared<AudioRing>(static_cast<std::size_t>(std::max(options.audio_rate, 1)) * 2,
                                        options.audio_rate)),
      audio_(std::make_shared<VideoAudioSource>(ring_)) {}

Playback::~Playback() { worker_.reset(); }

void Playback::set_source(std::string path) {
  stop();
  source_ = std::move(path);
}

void Playback::start_worker() {
  if (source_.empty()) {
    pending_error_ = "no video file was given";
    return;
  }
  ++serial_;
  ring_->flush(serial_, 0);  // no worker runs now, so this thread may write
  DecodeWorker::Options o{options_.audio_rate, options_.decoder_threads, options_.max_queued_frames,
                          options_.virtual_clock};
  worker_ = std::make_unique<DecodeWorker>(source_, o, ring_, serial_);
  prepared_ = false;
  ended_ = false;
  clock_.reset(0);
}

void Playback::prepare() {
  if (!worker_) start_worker();
}

void Playback::play() {
  if (!worker_) start_worker();
  if (!worker_) return;
  // Restarting after the end is a silent seek to zero on the open file, so no seek_completed is
  // raised for it.
  if (prepared_ && ended_) {
    request_seek(0, false);
    frame_ = VideoFrame();
    ++frame_version_;
  }
  playing_ = true;
  paused_ = false;
  // Before the file is ready the sound stays paused; the update that finishes preparing starts it.
  if (prepared_) set_audio_paused(false);
}

void Playback::pause() {
  if (!worker_) return;
  paused_ = true;
  set_audio_paused(true);
}

void Playback::stop() {
  // The worker goes first, because its thread writes to the ring and the flush below must be the
  // only writer.
  worker_.reset();
  ++serial_;
  ring_->flush(serial_, 0);
  audio_->set_paused(true);
  prepared_ = playing_ = paused_ = ended_ = false;
  seek_serial_.reset();
  seek_after_prepare_.reset();
  info_ = {};
  frame_ = VideoFrame();
  ++frame_version_;
  clock_.reset(0);
}

void Playback::seek(double seconds) {
  if (!worker_) return;
  // The length is not known yet, so the target is kept unclamped until preparation ends; a later
  // call replaces it.
  if (!prepared_) {
    seek_after_prepare_ = seconds;
    return;
  }
  request_seek(seconds, true);
}

void Playback::request_seek(double seconds, bool notify) {
  double t = std::max(0.0, seconds);
  if (length() > 0) t = std::min(t, length());
  // A silent seek that replaces a requested one still in flight inherits its notification. Two
  // requested seeks in quick succession raise one event, for the last.
  seek_notifies_ = notify || (seek_serial_ && seek_notifies_);
  ++serial_;
  worker_->seek(t, serial_);
  seek_serial_ = serial_;
  seek_target_ = t;
  ended_ = false;
}

void Playback::set_audio_paused(bool paused) {
  audio_->set_paused(paused);
  if (worker_) worker_->set_paused(paused);
}

double Playback::length() const { return info_.duration; }

double Playback::time() const {
  // Reports the target while a seek is in flight, since the clock still holds the old position.
  const double t = seek_serial_ ? seek_target_ : clock_.position();
  return length() > 0 ? std::clamp(t, 0.0, length()) : std::max(0.0, t);
}

std::optional<double> Playback::audio_position() const {
  if (options_.virtual_clock || !info_.has_audio) return std::nullopt;
  const AudioRing::Position p = ring_->position();
  // The ring's serial is compared by its low 16 bits. A mismatch means its position belongs to
  // sound from before the latest seek or start, so the clock runs on frame time instead.
  if (p.serial != (serial_ & 0xffffu)) return std::nullopt;
  return p.seconds;
}

std::vector<Playback::Event> Playback::update(double dt) {
  std::vector<Event> events;
  if (pending_error_) {
    events.push_back({EventKind::error, *pending_error_});
    pending_error_.reset();
  }
  if (!worker_) return events;

  if (!prepared_) {
    const auto state = options_.virtual_clock ? worker_->wait_ready() : worker_->state();
    if (state == DecodeWorker::State::opening) return events;
    if (state == DecodeWorker::State::failed) {
      // Copied out first, because stop() destroys the worker that holds the error.
      const std::string message = worker_->error().message;
      stop();
      events.push_back({EventKind::error, message});
      return events;
    }
    prepared_ = true;
    info_ = worker_->info();
    events.push_back({EventKind::prepared, {}});
    if (seek_after_prepare_) {
      request_seek(*seek_after_prepare_, true);
      seek_after_prepare_.reset();
    }
    if (playing_ && !paused_) set_audio_paused(false);
    return events;
  }

  if (worker_->state() == DecodeWorker::State::failed) {
    const std::string message = worker_->error().message;
    // Unlike stop(), this keeps the last picture and the file details. With the worker gone, the
    // next play() or prepare() opens the file again.
    worker_.reset();
    prepared_ = playing_ = paused_ = false;
    seek_serial_.reset();
    audio_->set_paused(true);
    events.push_back({EventKind::error, message});
    return events;
  }

  // Until the seek is done, each update returns here, so the clock stands still and the old
  // picture stays.
  if (seek_serial_) {
    if (options_.virtual_clock) worker_->wait_seek(*seek_serial_);
    if (!worker_->seek_done(*seek_serial_)) return events;
    clock_.reset(seek_target_);
    // Takes the earliest picture even if it starts after the target, so a seek into a gap still
    // shows something.
    if (worker_->take_due(seek_target_, serial_, options_.virtual_clock, frame_, true)) ++frame_version_;
    const bool notify = seek_notifies_;
    seek_serial_.reset();
    if (notify) events.push_back({EventKind::seek_completed, {}});
    return events;
  }

  if (!playing_ || paused_) return events;
  // The first picture shows at once, even when the stream starts a little after zero.
  const bool first = frame_.empty();
  double t = first ? clock_.position() : clock_.advance(dt, audio_position());
  if (worker_->take_due(t, serial_, options_.virtual_clock, frame_, first)) ++frame_version_;
  // Moves the clock up to a late first picture: with a start at 0.04 s, playing goes on from 0.04
  // instead of waiting there from 0.
  if (first && !frame_.empty() && frame_.pts > t) {
    t = frame_.pts;
    clock_.reset(t);
  }

  double end_time = 0;
  // An empty queue is not enough: the clock must also reach the end of the last picture or sound.
  if (worker_->drained(serial_, end_time) && t >= end_time - kEndSlack) {
    events.push_back({EventKind::end_reached, {}});
    if (looping_) {
      // playing_ stays set, so playback carries on by itself once this silent seek has finished.
      request_seek(0, false);
    } else {
      playing_ = false;
      ended_ = true;
      set_audio_paused(true);
    }
  }
  return events;
}

}  // namespace engine::video
