/*
 * These tests check a ring buffer of stereo sound: how much it accepts and returns, how it wraps,
 * and which stream serial and time it reports for the sound read so far. Sizes are in frames of
 * two floats, so frame i starts at index 2 * i. A flush sets the serial and start time from which
 * later reads count.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/video/audio_ring.hpp"

using engine::video::AudioRing;

namespace {

// Stereo frames whose left sample counts up from `first`.
std::vector<float> counting(std::size_t frames, float first) {
  std::vector<float> v(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) v[2 * i] = v[2 * i + 1] = first + static_cast<float>(i);
  return v;
}

}  // namespace

TEST(AudioRing, ReadsWhatWasWrittenAndTellsItsTime) {
  AudioRing ring(8, 100);
  ring.flush(3, 1.0);
  const auto data = counting(6, 0);
  EXPECT_EQ(ring.write(data.data(), 6), 6u);
  EXPECT_EQ(ring.write(data.data(), 6), 2u);  // only two frames of room left
  EXPECT_EQ(ring.queued(), 8u);
  std::vector<float> out(2 * 8);
  EXPECT_EQ(ring.read(out.data(), 5), 5u);
  // Index 8 is the left sample of frame 4, the last of the five frames read.
  EXPECT_EQ(out[8], 4.0f);
  EXPECT_EQ(ring.position().serial, 3u);
  EXPECT_DOUBLE_EQ(ring.position().seconds, 1.05);  // 5 frames at 100 per second after 1.0
  // Writing wraps around the end of the buffer.
  EXPECT_EQ(ring.write(data.data(), 6), 5u);
  // Three old frames come first (5, 0, 1), then the five new ones (0 to 4), so the new write
  // starts at frame 3.
  EXPECT_EQ(ring.read(out.data(), 8), 8u);
  EXPECT_EQ(out[2 * 3], 0.0f);  // first frame of the wrapped write
  EXPECT_EQ(out[2 * 7], 4.0f);
}

TEST(AudioRing, AFlushMakesQueuedSoundStale) {
  AudioRing ring(16, 100);
  const auto old_sound = counting(10, 0);
  ring.write(old_sound.data(), 10);
  ring.flush(7, 2.5);
  EXPECT_EQ(ring.queued(), 0u);
  const auto new_sound = counting(4, 100);
  ring.write(new_sound.data(), 4);
  std::vector<float> out(2 * 16);
  EXPECT_EQ(ring.read(out.data(), 16), 4u);
  EXPECT_EQ(out[0], 100.0f);
  EXPECT_EQ(ring.position().serial, 7u);
  EXPECT_DOUBLE_EQ(ring.position().seconds, 2.54);
  // An empty read after a flush still moves the reported position to the new start.
  ring.flush(8, 0.5);
  EXPECT_EQ(ring.read(out.data(), 0), 0u);
  EXPECT_EQ(ring.position().serial, 8u);
  EXPECT_DOUBLE_EQ(ring.position().seconds, 0.5);
}

TEST(AudioRing, AReaderOnAnotherThreadGetsEveryFrameInOrder) {
  AudioRing ring(256, 48000);
  // A float holds whole numbers exactly up to 2^24, so each of the 200000 frames can be told
  // apart.
  constexpr int kTotal = 200000;
  std::thread writer([&] {
    int next = 0;
    // Chunks of 97 written and 61 read do not divide 256, so the wrap falls at changing places
    // within a chunk.
    std::vector<float> chunk;
    while (next < kTotal) {
      const int n = std::min(97, kTotal - next);
      chunk = counting(static_cast<std::size_t>(n), static_cast<float>(next));
      std::size_t done = 0;
      while (done < chunk.size() / 2) {
        // A full ring accepts only part of a chunk; the rest is offered again from the first frame
        // not taken.
        done += ring.write(chunk.data() + 2 * done, chunk.size() / 2 - done);
        if (done < chunk.size() / 2) std::this_thread::yield();
      }
      next += n;
    }
  });
  std::vector<float> out(2 * 61);
  int expected = 0;
  bool in_order = true;
  while (expected < kTotal) {
    const std::size_t n = ring.read(out.data(), 61);
    for (std::size_t i = 0; i < n; ++i) in_order &= out[2 * i] == static_cast<float>(expected++);
    if (n == 0) std::this_thread::yield();
  }
  writer.join();
  EXPECT_TRUE(in_order);
  EXPECT_EQ(ring.queued(), 0u);
}
