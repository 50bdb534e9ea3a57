/*
 * Plays a clip and a stream through a mixer whose output is SDL's disk driver, then counts sample
 * levels in the raw file it wrote. The device pulls sound in real time, so the test polls voice
 * state and atomic counters instead of stepping time. The clip is a flat 0.5 and the stream a flat
 * 0.25, which lets the file show how much of each arrived. It is read back only after the device
 * is closed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "tests/engine/audio/media_files.hpp"
#include "engine/audio/mixer.hpp"

using engine::audio::Clip;
using engine::audio::Mixer;

namespace {

// Waits for `done`, polling; gives up after a generous while so a hang fails instead.
template <class F>
bool eventually(F done) {
  // At most 2000 sleeps of 5 ms, about ten seconds. The call after the loop decides, so a
  // condition met during the last sleep still counts.
  for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done();
}

class SteadyStream : public engine::audio::StreamSource {
 public:
  std::size_t read(float* out, std::size_t frames) override {
    if (released.load()) late_reads.fetch_add(1);
    std::fill_n(out, frames * 2, 0.25f);
    reads.fetch_add(1);
    return frames;
  }
  std::atomic<bool> released{false};
  std::atomic<int> late_reads{0};
  std::atomic<int> reads{0};
};

// SDL's disk driver runs the real callback and writes what it gets to a file.
TEST(DiskDevice, CallbackPlaysVoicesAndStreamsIntoTheDevice) {
  TempFolder dir;
  const auto raw = dir.path() / "out.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  Mixer m;
  std::string error;
  const bool opened = m.open_device(error);
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  // Checked only after the variables are unset, so a failed open does not leave the disk driver
  // selected for later tests.
  ASSERT_TRUE(opened) << error;
  ASSERT_TRUE(m.has_device());

  auto clip = std::make_shared<Clip>("tenth", std::vector<float>(4800 * 2, 0.5f));
  auto voice = m.create_voice(clip);
  voice.play();
  m.advance(10.0);  // ignored while a device runs
  EXPECT_TRUE(eventually([&] { return !voice.is_playing(); }));
  EXPECT_EQ(voice.position(), 4800u);

  SteadyStream stream;
  auto output = m.add_stream(stream);
  EXPECT_TRUE(eventually([&] { return stream.reads.load() >= 3; }));
  // The flag is set after release() returns, so any read that begins later counts as late. Playing
  // the clip again then proves the device still asks for sound while the stream's count stands
  // still.
  output.release();
  stream.released.store(true);
  const int reads_at_release = stream.reads.load();
  voice.play();
  EXPECT_TRUE(eventually([&] { return !voice.is_playing(); })) << "the device keeps running";
  EXPECT_EQ(stream.reads.load(), reads_at_release);
  EXPECT_EQ(stream.late_reads.load(), 0);
  m.close_device();
  EXPECT_FALSE(m.has_device());

  const auto bytes = read_all(raw);
  ASSERT_EQ(bytes.size() % sizeof(float), 0u);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), bytes.size());
  const auto count = [&](float level) {
    return std::count_if(samples.begin(), samples.end(), [level](float s) { return std::abs(s - level) < 1e-6f; });
  };
  // Exact only because clip and stream never overlap: mixed samples would be 0.75 and match
  // neither level.
  EXPECT_EQ(count(0.5f), 2 * 2 * 4800) << "the clip twice, both channels";
  EXPECT_GE(count(0.25f), 3 * 2 * 512) << "the stream";
}

}  // namespace
