/*
 * Passes stereo frames from one writing thread to one reading thread and publishes the time the
 * reader has reached. The frame indices only grow: modulo the capacity they give the slot, and
 * their difference gives the fill. write releases its index after the samples are in place, and
 * read releases its own to hand the room back. flush moves neither index but records where valid
 * sound starts, and read jumps there.
 */
#include "engine/video/audio_ring.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine::video {

// At least one frame, so that the modulo in write and read does not divide by zero.
AudioRing::AudioRing(std::size_t capacity_frames, int sample_rate)
    : buffer_(std::max<std::size_t>(capacity_frames, 1) * 2),
      capacity_(std::max<std::size_t>(capacity_frames, 1)),
      rate_(std::max(sample_rate, 1)) {}

// One 64-bit word lets position load a matching serial and time together. Serial 2 at 1.5 s
// becomes 2 << 48 | 1500000. Only the low 16 bits of the serial survive.
std::uint64_t AudioRing::pack(std::uint32_t serial, double seconds) {
  const auto us = static_cast<std::uint64_t>(std::llround(std::max(0.0, seconds) * 1e6)) & ((1ull << 48) - 1);
  return (static_cast<std::uint64_t>(serial & 0xffff) << 48) | us;
}

AudioRing::Position AudioRing::position() const {
  const std::uint64_t p = position_.load(std::memory_order_acquire);
  return {static_cast<std::uint32_t>(p >> 48), static_cast<double>(p & ((1ull << 48) - 1)) / 1e6};
}

// For the writer, which owns write_index_. Stale frames still take up room until the next read.
std::size_t AudioRing::space() const {
  const std::uint64_t used = write_index_.load(std::memory_order_relaxed) - read_index_.load(std::memory_order_acquire);
  return capacity_ - static_cast<std::size_t>(used);
}

std::size_t AudioRing::write(const float* stereo, std::size_t frames) {
  const std::uint64_t w = write_index_.load(std::memory_order_relaxed);
  const std::size_t n = std::min(frames, space());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t slot = static_cast<std::size_t>((w + i) % capacity_) * 2;
    buffer_[slot] = stereo[2 * i];
    buffer_[slot + 1] = stereo[2 * i + 1];
  }
  write_index_.store(w + n, std::memory_order_release);
  return n;
}

void AudioRing::flush(std::uint32_t serial, double start_seconds) {
  const std::uint32_t s = sequence_.load(std::memory_order_relaxed);
  // An odd count tells load_mapping that the three fields are changing; the fence keeps their new
  // values from being seen before it.
  sequence_.store(s + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  map_start_.store(write_index_.load(std::memory_order_relaxed), std::memory_order_relaxed);
  map_serial_.store(serial, std::memory_order_relaxed);
  map_seconds_.store(start_seconds, std::memory_order_relaxed);
  sequence_.store(s + 2, std::memory_order_release);
}

AudioRing::Mapping AudioRing::load_mapping() const {
  for (;;) {
    const std::uint32_t s1 = sequence_.load(std::memory_order_acquire);
    if (s1 & 1u) continue;
    Mapping m{map_start_.load(std::memory_order_relaxed), map_serial_.load(std::memory_order_relaxed),
              map_seconds_.load(std::memory_order_relaxed)};
    std::atomic_thread_fence(std::memory_order_acquire);
    // An unchanged count proves that the fields belong to one flush; otherwise they are read
    // again.
    if (sequence_.load(std::memory_order_relaxed) == s1) return m;
  }
}

std::size_t AudioRing::read(float* stereo, std::size_t frames) {
  const Mapping m = load_mapping();
  std::uint64_t r = read_index_.load(std::memory_order_relaxed);
  if (r < m.start) r = m.start;  // skip what a flush made stale
  // Loaded after the mapping, so w is at least m.start and w - r cannot wrap below zero.
  const std::uint64_t w = write_index_.load(std::memory_order_acquire);
  const std::size_t n = std::min<std::size_t>(frames, static_cast<std::size_t>(w - r));
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t slot = static_cast<std::size_t>((r + i) % capacity_) * 2;
    stereo[2 * i] = buffer_[slot];
    stereo[2 * i + 1] = buffer_[slot + 1];
  }
  read_index_.store(r + n, std::memory_order_release);
  // With start 48000, r + n = 72000, rate 48000 and m.seconds = 10, the clock reads 10.5.
  const double seconds = m.seconds + static_cast<double>(r + n - m.start) / rate_;
  position_.store(pack(m.serial, seconds), std::memory_order_release);
  last_read_ns_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count(),
                      std::memory_order_relaxed);
  return n;
}

std::size_t AudioRing::queued() const {
  const std::uint64_t w = write_index_.load(std::memory_order_acquire);
  const std::uint64_t r = std::max(read_index_.load(std::memory_order_acquire), load_mapping().start);
  // A flush between the loads can put r past w, which counts as empty.
  return w > r ? static_cast<std::size_t>(w - r) : 0;
}

}  // namespace engine::video
