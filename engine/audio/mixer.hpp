#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/audio/stream_source.hpp"

namespace engine::audio {

class Mixer;

// One output playing one clip. Move-only; releasing it (or destroying it) frees the
// mixer voice. All calls are main-thread calls; an empty Voice ignores them.
class Voice {
 public:
  Voice() = default;
  ~Voice() { release(); }
  Voice(Voice&& other) noexcept;
  Voice& operator=(Voice&& other) noexcept;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  bool valid() const { return mixer_ != nullptr; }
  explicit operator bool() const { return valid(); }
  void release();

  const std::shared_ptr<const Clip>& clip() const;

  // Starts or resumes where it stopped; at the clip's end it starts again from 0.
  void play();
  void pause();
  // Stops and rewinds.
  void stop();
  void rewind() { set_position(0); }
  bool is_playing() const;
  // Position in sample frames. A non-looping voice that reached the end stops there
  // (position == clip samples); a looping one wraps.
  std::uint64_t position() const;
  void set_position(std::uint64_t frames);

  bool loop() const;
  void set_loop(bool loop);
  float volume() const;
  void set_volume(float volume);  // clamped to 0..1
  bool mute() const;
  void set_mute(bool mute);

 private:
  friend class Mixer;
  Voice(Mixer* mixer, int slot) : mixer_(mixer), slot_(slot) {}
  std::size_t index() const { return static_cast<std::size_t>(slot_); }
  Mixer* mixer_ = nullptr;
  int slot_ = -1;
};

// A StreamSource mixed as an output. Move-only; releasing it removes the stream and
// returns only when the mixer no longer reads from it (then the source may be destroyed).
class StreamOutput {
 public:
  StreamOutput() = default;
  ~StreamOutput() { release(); }
  StreamOutput(StreamOutput&& other) noexcept;
  StreamOutput& operator=(StreamOutput&& other) noexcept;
  StreamOutput(const StreamOutput&) = delete;
  StreamOutput& operator=(const StreamOutput&) = delete;

  bool valid() const { return mixer_ != nullptr; }
  explicit operator bool() const { return valid(); }
  void release();

  float volume() const;
  void set_volume(float volume);  // clamped to 0..1
  bool mute() const;
  void set_mute(bool mute);  // a muted stream is still read (and so keeps its pace)

 private:
  friend class Mixer;
  StreamOutput(Mixer* mixer, int slot) : mixer_(mixer), slot_(slot) {}
  std::size_t index() const { return static_cast<std::size_t>(slot_); }
  Mixer* mixer_ = nullptr;
  int slot_ = -1;
};

// Mixes clip voices and streams into stereo float at kSampleRate. The SDL audio
// callback calls render(); without a device, advance() renders the frame's time on
// the main thread, so positions move exactly by the frame time. render() takes no
// locks and allocates nothing; the main thread talks to it through atomics only.
class Mixer {
 public:
  static constexpr int kMaxVoices = 512;
  static constexpr int kMaxStreams = 8;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sample_rate() const { return kSampleRate; }
  int channels() const { return kChannels; }

  // Opens the default SDL audio device; false (and the null device) when that fails,
  // with the reason in `error`.
  bool open_device(std::string& error);
  // open_device in two steps: the slow one (driver start, device open) on any thread, giving
  // a paused device (0 and the reason in `error` when none opens), then, on the thread that
  // runs advance(), the switch from the null device to it.
  std::uint32_t open_paused_device(std::string& error);
  void adopt_device(std::uint32_t id);
  void close_device();
  bool has_device() const { return device_ != 0; }

  // Null device: renders `seconds` of sound on the calling thread (1/60 s is exactly
  // 800 frames). Does nothing while a real device runs.
  void advance(double seconds);
  // Main-thread housekeeping once a frame: frees voices the audio thread let go.
  void collect();

  // Renders `frames` stereo frames into `out` (the audio thread, or advance()).
  void render(float* out, std::size_t frames);

  float master_volume() const { return master_volume_.load(std::memory_order_relaxed); }
  void set_master_volume(float volume);  // clamped to 0..1

  // An output for `clip`, stopped at position 0. Empty when every voice is taken
  // (logged) or the clip is null.
  Voice create_voice(std::shared_ptr<const Clip> clip);
  // Mixes `source` until the output is released. Empty when every stream slot is taken.
  StreamOutput add_stream(StreamSource& source, float volume = 1.0f, bool mute = false);

  int voices_in_use() const;
  // Total frames rendered since start (advance and device).
  std::uint64_t frames_rendered() const { return frames_rendered_.load(std::memory_order_relaxed); }

 private:
  friend class Voice;
  friend class StreamOutput;

  struct VoiceSlot {
    std::atomic<const Clip*> clip{nullptr};
    std::atomic<bool> playing{false};
    std::atomic<bool> loop{false};
    std::atomic<bool> mute{false};
    std::atomic<float> volume{1.0f};
    std::atomic<std::uint64_t> position{0};
    // The gain the last pass ended on (audio thread; < 0 before the first pass): a change of
    // volume or mute glides from it over kGainRampFrames, so it never clicks.
    std::atomic<float> applied{-1.0f};
  };
  struct StreamSlot {
    std::atomic<StreamSource*> source{nullptr};
    std::atomic<bool> mute{false};
    std::atomic<float> volume{1.0f};
  };
  struct Retired {
    int slot;
    std::uint64_t epoch;
  };
  static constexpr std::size_t kStreamChunk = 1024;
  static constexpr std::size_t kGainRampFrames = kSampleRate / 100;  // 10 ms

  void mix_voice(VoiceSlot& slot, const Clip& clip, float* out, std::size_t frames);
  void mix_streams(float* out, std::size_t frames);
  void release_voice(int slot);
  void release_stream(int slot);
  bool audio_thread_passed(std::uint64_t epoch) const;

  std::array<VoiceSlot, kMaxVoices> voices_;
  std::array<StreamSlot, kMaxStreams> streams_;
  // Main-thread bookkeeping.
  std::array<std::shared_ptr<const Clip>, kMaxVoices> voice_clips_;
  std::vector<int> free_voices_;
  std::vector<Retired> retired_voices_;
  std::array<bool, kMaxStreams> stream_taken_{};
  std::atomic<int> voice_limit_{0};  // slots below this index may be in use
  // Odd while the audio thread is inside render().
  std::atomic<std::uint64_t> epoch_{0};
  std::atomic<float> master_volume_{1.0f};
  std::atomic<std::uint64_t> frames_rendered_{0};
  std::array<float, kStreamChunk * kChannels> stream_scratch_{};
  std::vector<float> null_buffer_;
  double null_carry_ = 0;  // null device: fraction of a sample frame not yet rendered
  std::uint32_t device_ = 0;
};

// The process's mixer (created on first use, in null mode until a device is opened).
Mixer& mixer();

}  // namespace engine::audio
