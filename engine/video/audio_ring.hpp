#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::video {

// Sound between the decode thread (the only writer) and the mixer thread (the only reader),
// without locks. Stereo float frames. A flush from the writer side makes everything written
// before it stale; the reader skips stale frames on its next read. Each flush starts a new
// serial and says at what time (seconds) the frames written after it begin, so the reader
// can publish the time of the sound it has taken: the audio clock.
class AudioRing {
 public:
  AudioRing(std::size_t capacity_frames, int sample_rate);

  // Writer side.
  // Copies up to `frames` frames; returns how many fitted.
  std::size_t write(const float* stereo, std::size_t frames);
  std::size_t space() const;
  // Drops what is queued; frames written from now on start at `start_seconds`.
  void flush(std::uint32_t serial, double start_seconds);

  // Reader side. Takes up to `frames` frames; returns how many.
  std::size_t read(float* stereo, std::size_t frames);

  // Any thread.
  std::size_t queued() const;  // frames not yet read (stale ones excluded)
  struct Position {
    std::uint32_t serial = 0;
    double seconds = 0;  // time of the next frame the reader will take
  };
  // What the reader has reached; the serial tells which flush it belongs to.
  Position position() const;
  int sample_rate() const { return rate_; }
  // Steady-clock nanoseconds of the reader's last call (0: never); tells whether a mixer pulls.
  std::int64_t last_read_ns() const { return last_read_ns_.load(std::memory_order_relaxed); }

 private:
  struct Mapping {
    std::uint64_t start = 0;  // first valid frame index
    std::uint32_t serial = 0;
    double seconds = 0;
  };
  Mapping load_mapping() const;
  static std::uint64_t pack(std::uint32_t serial, double seconds);

  std::vector<float> buffer_;
  std::size_t capacity_;
  int rate_;
  std::atomic<std::uint64_t> write_index_{0};
  std::atomic<std::uint64_t> read_index_{0};
  // Flush mapping, guarded by a sequence counter (odd while the writer changes it).
  std::atomic<std::uint32_t> sequence_{0};
  std::atomic<std::uint64_t> map_start_{0};
  std::atomic<std::uint32_t> map_serial_{0};
  std::atomic<double> map_seconds_{0};
  std::atomic<std::uint64_t> position_{0};  // serial << 48 | microseconds
  std::atomic<std::int64_t> last_read_ns_{0};
};

}  // namespace engine::video
