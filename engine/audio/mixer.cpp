/*
 * Hands out numbered slots for clips and streams on the main thread and mixes them in render(),
 * driven by the audio device or by advance(). Handles hold just a mixer pointer and a slot index,
 * and their setters are atomic stores that a later pass picks up. Memory the audio thread may be
 * reading is given back through epoch_, which is odd during a pass: a release clears the slot's
 * pointer, then reads the epoch to learn whether a pass may still hold it. Voices in doubt wait in
 * retired_voices_ for collect(), while releasing a stream blocks until the pass ends.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <utility>

#include "engine/audio/log.hpp"

namespace engine::audio {
namespace {

// NaN is tested first because its comparisons are all false, so std::clamp would hand it on into
// the mix.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

constexpr std::size_t kNullChunk = 4096;

}  // namespace

// ---- Voice ----

Voice::Voice(Voice&& other) noexcept
    : mixer_(std::exchange(other.mixer_, nullptr)), slot_(std::exchange(other.slot_, -1)) {}

// Gives up its own slot before taking the other's. The exchange leaves `other` empty, so its
// destructor does not release the slot a second time.
Voice& Voice::operator=(Voice&& other) noexcept {
  if (this != &other) {
    release();
    mixer_ = std::exchange(other.mixer_, nullptr);
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

void Voice::release() {
  if (!mixer_) return;
  mixer_->release_voice(slot_);
  // Makes a second call, or the destructor's, do nothing; otherwise the slot would enter the free
  // list twice and two voices would share it.
  mixer_ = nullptr;
  slot_ = -1;
}

const std::shared_ptr<const Clip>& Voice::clip() const {
  static const std::shared_ptr<const Clip> none;
  return mixer_ ? mixer_->voice_clips_[index()] : none;
}

void Voice::play() {
  if (!mixer_) return;
  auto& v = mixer_->voices_[index()];
  // A finished voice rests at position == samples. Left there, the next pass would mix nothing and
  // clear `playing` again, so the rewind comes before `playing` is set.
  if (v.position.load() >= clip()->samples()) v.position.store(0);
  v.playing.store(true);
}

void Voice::pause() {
  if (mixer_) mixer_->voices_[index()].playing.store(false);
}

void Voice::stop() {
  if (!mixer_) return;
  mixer_->voices_[index()].playing.store(false);
  mixer_->voices_[index()].position.store(0);
}

bool Voice::is_playing() const { return mixer_ && mixer_->voices_[index()].playing.load(); }

std::uint64_t Voice::position() const { return mixer_ ? mixer_->voices_[index()].position.load() : 0; }

void Voice::set_position(std::uint64_t frames) {
  // The clip's length itself is allowed, as it is the end position mix_voice() leaves: for a clip
  // of 1000 frames, 5000 becomes 1000. From there a looping voice wraps to 0 in its next pass.
  if (mixer_) mixer_->voices_[index()].position.store(std::min<std::uint64_t>(frames, clip()->samples()));
}

bool Voice::loop() const { return mixer_ && mixer_->voices_[index()].loop.load(); }
void Voice::set_loop(bool loop) {
  if (mixer_) mixer_->voices_[index()].loop.store(loop);
}
float Voice::volume() const { return mixer_ ? mixer_->voices_[index()].volume.load() : 0.0f; }
void Voice::set_volume(float volume) {
  if (mixer_) mixer_->voices_[index()].volume.store(clamp01(volume));
}
bool Voice::mute() const { return mixer_ && mixer_->voices_[index()].mute.load(); }
void Voice::set_mute(bool mute) {
  if (mixer_) mixer_->voices_[index()].mute.store(mute);
}

// ---- StreamOutput ----

StreamOutput::StreamOutput(StreamOutput&& other) noexcept
    : mixer_(std::exchange(other.mixer_, nullptr)), slot_(std::exchange(other.slot_, -1)) {}

// Assigning over a live stream can block, since release() waits for a render pass under way.
StreamOutput& StreamOutput::operator=(StreamOutput&& other) noexcept {
  if (this != &other) {
    release();
    mixer_ = std::exchange(other.mixer_, nullptr);
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

void StreamOutput::release() {
  if (!mixer_) return;
  mixer_->release_stream(slot_);
  mixer_ = nullptr;
  slot_ = -1;
}

float StreamOutput::volume() const {
  return mixer_ ? mixer_->streams_[index()].volume.load() : 0.0f;
}
void StreamOutput::set_volume(float volume) {
  if (mixer_) mixer_->streams_[index()].volume.store(clamp01(volume));
}
bool StreamOutput::mute() const { return mixer_ && mixer_->streams_[index()].mute.load(); }
void StreamOutput::set_mute(bool mute) {
  if (mixer_) mixer_->streams_[index()].mute.store(mute);
}

// ---- Mixer ----

Mixer::Mixer() {
  free_voices_.reserve(kMaxVoices);
  // Filled from the top so that pop_back() gives out slot 0 first. Low slots keep voice_limit_
  // small: after three voices it is 3, and render() visits slots 0 to 2.
  for (int i = kMaxVoices - 1; i >= 0; --i) free_voices_.push_back(i);
  retired_voices_.reserve(kMaxVoices);
}

Mixer::~Mixer() { close_device(); }

void Mixer::set_master_volume(float volume) { master_volume_.store(clamp01(volume), std::memory_order_relaxed); }

bool Mixer::audio_thread_passed(std::uint64_t epoch) const {
  // An even epoch means the audio thread was outside render() when the slot was
  // cleared, so it cannot hold the old pointer; otherwise wait for that pass to end.
  return epoch % 2 == 0 || epoch_.load() > epoch;
}

Voice Mixer::create_voice(std::shared_ptr<const Clip> clip) {
  if (!clip) return {};
  // Brings back retired slots whose pass has ended before the free list is tested for empty.
  collect();
  if (free_voices_.empty()) {
    log::error("audio: all " + std::to_string(kMaxVoices) + " voices are in use; the sound '" + clip->name() +
               "' gets no output");
    return {};
  }
  const int slot = free_voices_.back();
  free_voices_.pop_back();
  auto& v = voices_[static_cast<std::size_t>(slot)];
  v.playing.store(false);
  v.loop.store(false);
  v.mute.store(false);
  v.volume.store(1.0f);
  // Below zero, so the first pass starts at the target gain instead of gliding from the slot's
  // previous voice.
  v.applied.store(-1.0f);
  v.position.store(0);
  v.clip.store(clip.get());
  // This is the owning pointer; the audio thread sees the raw one and never touches the reference
  // count. The raw pointer is stored above because the move empties `clip`.
  voice_clips_[static_cast<std::size_t>(slot)] = std::move(clip);
  if (slot >= voice_limit_.load()) voice_limit_.store(slot + 1);
  return Voice(this, slot);
}

void Mixer::release_voice(int slot) {
  auto& v = voices_[static_cast<std::size_t>(slot)];
  v.playing.store(false);
  v.clip.store(nullptr);
  // Must be read after the pointer is cleared. render() does the reverse, raising the epoch and
  // then loading the pointer, so with sequentially consistent atomics a pass that got the old clip
  // shows here as an odd epoch or is already over. Reading 7 means waiting for 8; reading 6 means
  // the slot is free at once.
  const std::uint64_t epoch = epoch_.load();
  if (audio_thread_passed(epoch)) {
    voice_clips_[static_cast<std::size_t>(slot)].reset();
    free_voices_.push_back(slot);
  } else {
    retired_voices_.push_back({slot, epoch});
  }
}

// Compacts the list in place: entries still waiting move forward to `keep`, the others give up
// their clip and slot, and the tail is erased.
void Mixer::collect() {
  auto keep = retired_voices_.begin();
  for (auto it = retired_voices_.begin(); it != retired_voices_.end(); ++it) {
    if (audio_thread_passed(it->epoch)) {
      voice_clips_[static_cast<std::size_t>(it->slot)].reset();
      free_voices_.push_back(it->slot);
    } else {
      *keep++ = *it;
    }
  }
  retired_voices_.erase(keep, retired_voices_.end());
}

int Mixer::voices_in_use() const {
  return kMaxVoices - static_cast<int>(free_voices_.size()) - static_cast<int>(retired_voices_.size());
}

StreamOutput Mixer::add_stream(StreamSource& source, float volume, bool mute) {
  for (int i = 0; i < kMaxStreams; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (stream_taken_[index]) continue;
    stream_taken_[index] = true;
    streams_[index].volume.store(clamp01(volume));
    streams_[index].mute.store(mute);
    // Stored last, so a pass that sees the source also sees its volume and mute.
    streams_[index].source.store(&source);
    return StreamOutput(this, i);
  }
  log::error("audio: all " + std::to_string(kMaxStreams) + " stream outputs are in use");
  return {};
}

void Mixer::release_stream(int slot) {
  const auto index = static_cast<std::size_t>(slot);
  streams_[index].source.store(nullptr);
  const std::uint64_t epoch = epoch_.load();
  // The caller may destroy the source as soon as this returns: wait for the pass
  // that may still be reading from it (one device buffer at most).
  while (!audio_thread_passed(epoch)) std::this_thread::sleep_for(std::chrono::microseconds(200));
  stream_taken_[index] = false;
}

void Mixer::advance(double seconds) {
  // Written as !(seconds > 0) to reject NaN too. With a device open its callback renders, and a
  // second thread inside render() would break the odd/even meaning of epoch_.
  if (has_device() || !(seconds > 0)) return;
  // A frame time within a thousandth of a sample of a whole count (1/60 s at 48 kHz is
  // 800) advances by exactly that count, so stepped runs never drift; other times carry
  // their fraction into the next frame.
  const double exact = seconds * kSampleRate;
  const double whole = std::round(exact);
  std::size_t frames = 0;
  if (std::abs(exact - whole) < 1e-3) {
    frames = static_cast<std::size_t>(whole);
  } else {
    // At 48 kHz, steps of 480.48 samples render 480, 480 and then 481 frames, as the carry goes
    // 0.48, 0.96, 1.44.
    null_carry_ += exact;
    const double due = std::floor(null_carry_);
    null_carry_ -= due;
    frames = static_cast<std::size_t>(due);
  }
  if (null_buffer_.size() < kNullChunk * kChannels) null_buffer_.resize(kNullChunk * kChannels);
  while (frames > 0) {
    const std::size_t n = std::min(frames, kNullChunk);
    render(null_buffer_.data(), n);
    frames -= n;
  }
}

void Mixer::render(float* out, std::size_t frames) {
  epoch_.fetch_add(1);  // odd: inside
  std::fill_n(out, frames * kChannels, 0.0f);
  const int limit = voice_limit_.load();
  for (int i = 0; i < limit; ++i) {
    auto& v = voices_[static_cast<std::size_t>(i)];
    if (!v.playing.load(std::memory_order_relaxed)) continue;
    const Clip* clip = v.clip.load();
    if (clip) mix_voice(v, *clip, out, frames);
  }
  mix_streams(out, frames);
  const float master = master_volume_.load(std::memory_order_relaxed);
  // The master volume comes before the clamp: two voices summing to 1.6 at master 0.5 give 0.8,
  // unclipped.
  for (std::size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
  frames_rendered_.fetch_add(frames, std::memory_order_relaxed);
  epoch_.fetch_add(1);  // even: outside
}

void Mixer::mix_voice(VoiceSlot& v, const Clip& clip, float* out, std::size_t frames) {
  std::uint64_t start = v.position.load();
  const std::uint64_t length = clip.samples();
  const bool loop = v.loop.load(std::memory_order_relaxed);
  const float gain = v.mute.load(std::memory_order_relaxed) ? 0.0f : v.volume.load(std::memory_order_relaxed);
  const float applied = v.applied.load(std::memory_order_relaxed);
  const float from = applied < 0.0f ? gain : applied;
  // A change from 1.0 to 0.5 over 480 frames reaches exactly 0.5 at k = 479. A shorter block
  // squeezes the ramp into itself, so `applied` can be set to the full target afterwards.
  const std::size_t ramp = from == gain ? 0 : std::min(frames, kGainRampFrames);
  const float* data = clip.data();
  std::uint64_t pos = std::min(start, length);
  std::size_t done = 0;
  // The length test keeps a looping empty clip from spinning here for ever, as `n` would stay 0.
  while (done < frames && length > 0) {
    if (pos >= length) {
      if (!loop) break;
      pos = 0;
    }
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(frames - done, length - pos));
    // A silent voice skips the mixing but still advances, so unmuting resumes at the right place.
    if (gain > 0.0f || from > 0.0f) {
      const float* src = data + pos * kChannels;
      float* dst = out + done * kChannels;
      for (std::size_t f = 0; f < n; ++f) {
        const std::size_t k = done + f;
        const float g =
            k < ramp ? from + (gain - from) * static_cast<float>(k + 1) / static_cast<float>(ramp) : gain;
        for (int c = 0; c < kChannels; ++c) dst[f * kChannels + c] += src[f * kChannels + c] * g;
      }
    }
    done += n;
    pos += n;
  }
  v.applied.store(gain, std::memory_order_relaxed);
  if (loop && pos >= length) pos = 0;
  // The main thread may have moved the position meanwhile (stop, rewind): then its
  // value wins and this pass's advance is dropped.
  if (v.position.compare_exchange_strong(start, pos) && !loop && pos >= length) {
    bool was_playing = true;
    v.playing.compare_exchange_strong(was_playing, false);
  }
}

void Mixer::mix_streams(float* out, std::size_t frames) {
  for (auto& s : streams_) {
    StreamSource* source = s.source.load();
    if (!source) continue;
    const float gain = s.mute.load(std::memory_order_relaxed) ? 0.0f : s.volume.load(std::memory_order_relaxed);
    std::size_t done = 0;
    while (done < frames) {
      const std::size_t want = std::min(frames - done, kStreamChunk);
      // The inner min keeps a source that reports more than it was asked for from causing a read
      // past the scratch buffer.
      const std::size_t got = std::min(source->read(stream_scratch_.data(), want), want);
      float* dst = out + done * kChannels;
      for (std::size_t i = 0; i < got * kChannels; ++i) dst[i] += stream_scratch_[i] * gain;
      done += got;
      // A short read ends this stream's share of the pass; the remaining frames get nothing from
      // it.
      if (got < want) break;
    }
  }
}

Mixer& mixer() {
  static Mixer instance;
  return instance;
}

}  // namespace engine::audio
