#include "engine/video/decode_worker.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/this_thread.hpp"

namespace engine::video {

namespace {
// A picture within this of the target counts as at the target.
constexpr double kTimeSlack = 0.0005;
// How long the sound may wait for room while playing before the mixer counts as absent.
constexpr auto kAudioPatience = std::chrono::milliseconds(500);
}  // namespace

DecodeWorker::DecodeWorker(std::string path, Options options, std::shared_ptr<AudioRing> ring, std::uint32_t serial)
    : path_(std::move(path)),
      options_(options),
      ring_(std::move(ring)),
      decoder_(MediaDecoder::Options{options.audio_rate, options.decoder_threads}),
      serial_(serial),
      done_serial_(serial) {
  requested_serial_ = serial;
  // Started in the body, when the members that run uses have been initialised.
  thread_ = std::thread([this] { run(); });
}

DecodeWorker::~DecodeWorker() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the thread cannot test the flag, miss the signal and then sleep.
    // The join keeps the members alive until run has returned.
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

DecodeWorker::State DecodeWorker::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

DecodeWorker::State DecodeWorker::wait_ready() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return state_ != State::opening; });
  return state_;
}

MediaInfo DecodeWorker::info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

MediaError DecodeWorker::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void DecodeWorker::seek(double seconds, std::uint32_t serial) {
  {
    std::lock_guard lock(mutex_);
    // A seek that the thread has not picked up yet is overwritten, so only the newest target is
    // used.
    seek_requested_ = true;
    seek_target_ = std::max(0.0, seconds);
    requested_serial_ = serial;
  }
  changed_.notify_all();
}

bool DecodeWorker::seek_done(std::uint32_t serial) const {
  std::lock_guard lock(mutex_);
  return done_serial_ == serial || state_ == State::failed;
}

void DecodeWorker::wait_seek(std::uint32_t serial) {
  std::unique_lock lock(mutex_);
  // Failure ends the wait too, because the thread has then left its loop and will publish no more
  // serials.
  changed_.wait(lock, [&] { return done_serial_ == serial || state_ == State::failed; });
}

void DecodeWorker::set_paused(bool paused) {
  {
    std::lock_guard lock(mutex_);
    paused_ = paused;
  }
  changed_.notify_all();
}

// Returns whether `shown` was replaced. Pictures of another serial are dropped, and of several due
// ones the last wins: with 0.00, 0.04 and 0.08 queued and t = 0.05, two are removed and 0.04 is
// shown. at_least_one accepts the first picture even if it is not due yet.
bool DecodeWorker::take_due(double t, std::uint32_t serial, bool wait, VideoFrame& shown, bool at_least_one) {
  std::unique_lock lock(mutex_);
  bool changed = false;
  for (;;) {
    bool taken = false;
    while (!queue_.empty() && (queue_.front().serial != serial || queue_.front().pts <= t + kTimeSlack ||
                               (at_least_one && !changed))) {
      if (queue_.front().serial == serial) {
        shown = std::move(queue_.front());
        changed = true;
      }
      queue_.pop_front();
      taken = true;
    }
    if (taken) changed_.notify_all();  // room in the queue (no wake-up on frames without a new picture)
    const bool current = serial_ == serial && !seek_requested_;
    // A picture left in the queue lies after t, so waiting longer could not bring a better one.
    if (!wait || !queue_.empty() || state_ == State::failed || stop_ || (current && ended_)) return changed;
    if (!current && requested_serial_ != serial) return changed;  // a newer seek owns the queue
    changed_.wait(lock);
  }
}

bool DecodeWorker::drained(std::uint32_t serial, double& end_time) const {
  std::lock_guard lock(mutex_);
  // A requested seek counts at once, even while serial_ still has the old value.
  if (serial_ != serial || seek_requested_ || !ended_ || !queue_.empty()) return false;
  end_time = end_time_;
  return true;
}

bool DecodeWorker::push_frame(VideoFrame frame) {
  std::unique_lock lock(mutex_);
  // A full queue is refilled once half of it has been shown: several pictures decoded in a row
  // run on warm caches, which costs less than waking for each one.
  if (queue_.size() >= options_.max_frames)
    changed_.wait(lock, [&] { return command_pending_locked() || queue_.size() <= options_.max_frames / 2; });
  // Returns false with the picture dropped, so the caller can go back to the main loop and serve
  // the command.
  if (command_pending_locked()) return false;
  frame.serial = serial_;
  queue_.push_back(std::move(frame));
  lock.unlock();
  changed_.notify_all();
  return true;
}

void DecodeWorker::push_audio(AudioBlock& block) {
  const float* data = block.samples.data();
  std::size_t left = block.frames();
  auto waited = std::chrono::steady_clock::duration::zero();
  while (left > 0) {
    const std::size_t n = ring_->write(data, left);
    data += n * 2;
    left -= n;
    if (left == 0 || options_.drop_late_audio) return;
    std::unique_lock lock(mutex_);
    if (command_pending_locked()) return;
    // Nobody takes the sound: drop it. A reader that has still taken nothing since the last
    // drop is still away (a browser's sound not yet allowed), and the sound goes at once, or
    // every block would wait out the patience and hold the pictures back with it.
    if (!paused_ && (waited >= kAudioPatience || absent_reader_at_ == ring_->last_read_ns())) {
      absent_reader_at_ = ring_->last_read_ns();
      return;
    }
    const auto step = std::chrono::milliseconds(5);
    changed_.wait_for(lock, step);
    waited += step;
  }
}

void DecodeWorker::run() {
  name_this_thread("video-decode");
  MediaError open_error = decoder_.open(path_);
  {
    std::lock_guard lock(mutex_);
    if (open_error) {
      error_ = open_error;
      state_ = State::failed;
    } else {
      info_ = decoder_.info();
    }
  }
  if (open_error) {
    changed_.notify_all();
    return;
  }

  double target = 0;          // pictures and sound before it are skipped
  bool seeking = true;        // looking for the picture on screen at `target`
  VideoFrame held;            // latest picture not after the target
  double video_end = 0;
  double audio_end = 0;
  bool any_picture = false;
  VideoFrame frame;
  AudioBlock audio;

  // Queues the held picture: the seek (or the start) has found its first picture.
  auto finish_seek = [&]() {
    seeking = false;
    if (!held.empty()) {
      if (!push_frame(std::move(held))) return false;
      held = VideoFrame();
    }
    std::unique_lock lock(mutex_);
    if (state_ == State::opening) state_ = State::ready;
    done_serial_ = serial_;
    lock.unlock();
    changed_.notify_all();
    return true;
  };

  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (stop_) return;
      if (seek_requested_) {
        seek_requested_ = false;
        serial_ = requested_serial_;
        target = seek_target_;
        queue_.clear();
        ended_ = false;
        lock.unlock();
        changed_.notify_all();
        decoder_.seek(target);
        ring_->flush(serial_, target);
        seeking = true;
        held = VideoFrame();
        video_end = audio_end = target;
        continue;
      }
      if (ended_) {
        changed_.wait(lock, [&] { return command_pending_locked(); });
        continue;
      }
    }

    switch (decoder_.next(frame, audio)) {
      case MediaDecoder::Output::video:
        any_picture = true;
        video_end = std::max(video_end, frame.pts + frame.duration);
        if (seeking) {
          if (frame.pts <= target + kTimeSlack) {
            held = std::move(frame);
            break;
          }
          if (held.empty()) {
            held = std::move(frame);  // the target lies before the first picture
            finish_seek();
            break;
          }
          if (!finish_seek()) break;
        }
        push_frame(std::move(frame));
        break;
      case MediaDecoder::Output::audio: {
        double start = audio.pts;
        const double length = static_cast<double>(audio.frames()) / ring_->sample_rate();
        if (start + length <= target) break;
        if (start < target) {
          const auto skip = std::min(audio.frames(), static_cast<std::size_t>(std::llround((target - start) *
                                                                                          ring_->sample_rate())));
          audio.samples.erase(audio.samples.begin(), audio.samples.begin() + static_cast<std::ptrdiff_t>(skip * 2));
          start = target;
        }
        audio_end = std::max(audio_end, start + length);
        push_audio(audio);
        break;
      }
      case MediaDecoder::Output::end: {
        if (!any_picture) {
          {
            std::lock_guard lock(mutex_);
            error_ = {ErrorKind::broken_stream, "broken video stream: no picture could be decoded from " + path_};
            state_ = State::failed;
          }
          changed_.notify_all();
          return;
        }
        if (seeking && !finish_seek()) break;
        {
          std::lock_guard lock(mutex_);
          if (!command_pending_locked()) {
            ended_ = true;
            end_time_ = std::max(video_end, audio_end);
            done_serial_ = serial_;
          }
        }
        changed_.notify_all();
        break;
      }
      case MediaDecoder::Output::error: {
        {
          std::lock_guard lock(mutex_);
          error_ = decoder_.error();
          state_ = State::failed;
        }
        changed_.notify_all();
        return;
      }
    }
  }
}

}  // namespace engine::video
