/*
 * Checks the mixer through its two ways of moving sound on: advance(), which passes time without
 * output, and render(), which fills a stereo buffer. The advance() tests compare voice positions
 * with exact sample counts at 800 samples per frame of 1/60 s. The render() tests play clips of
 * one constant level, so a single output sample shows the gain, sum or silence that was applied.
 * Streams are covered by sources that record how they are read. The last test renders on a second
 * thread while the main thread creates and drops voices and streams.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

using engine::audio::Clip;
using engine::audio::kSampleRate;
using engine::audio::Mixer;
using engine::audio::StreamSource;
using engine::audio::Voice;

namespace {

// A clip of `seconds` whose every sample is `level`.
std::shared_ptr<const Clip> flat_clip(double seconds, float level = 0.5f, const char* name = "flat") {
  // Adding 0.5 rounds to the nearest frame. A plain cast would drop a frame whenever the product
  // lands just under a whole number.
  const auto frames = static_cast<std::size_t>(seconds * kSampleRate + 0.5);
  // Two floats per frame, left and right interleaved, while positions and lengths in these tests
  // count frames: one second is 48000, not 96000.
  return std::make_shared<Clip>(name, std::vector<float>(frames * 2, level));
}

void step_frames(Mixer& m, int frames) {
  for (int i = 0; i < frames; ++i) m.advance(engine::kFixedStep);
}

// Renders a few frames and returns the left sample of the first one.
float rendered_level(Mixer& m) {
  // The filler is a level no test expects, so a render that left the buffer untouched could not
  // pass for silence.
  std::vector<float> out(64 * 2, -9.0f);
  m.render(out.data(), 64);
  return out[0];
}

// A thousand steps would let a small rounding error per frame add up to a visible drift. The clip
// holds 960000 samples, so it outlasts the 824000 played here.
TEST(NullDevice, AFrameOfOneSixtiethIsExactly800Samples) {
  Mixer m;
  Voice v = m.create_voice(flat_clip(20.0));
  v.play();
  step_frames(m, 1000);
  EXPECT_EQ(v.position(), 800u * 1000u);
  m.advance(0.5);
  EXPECT_EQ(v.position(), 800u * 1000u + 24000u);
}

TEST(NullDevice, ClipEndsInTheFrameItsLengthIsReached) {
  struct Case {
    double seconds;
    int frames;  // frames of 1/60 s until the end
  };
  // The 0.26 s case does not fill its last frame: 12480 samples against 12000 after 15 frames and
  // 12800 after 16. The other lengths end exactly on a frame boundary.
  for (const Case c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.25, 15}, Case{0.26, 16}}) {
    Mixer m;
    Voice v = m.create_voice(flat_clip(c.seconds));
    v.play();
    step_frames(m, c.frames - 1);
    EXPECT_TRUE(v.is_playing()) << c.seconds;
    EXPECT_LT(v.position(), v.clip()->samples()) << c.seconds;
    step_frames(m, 1);
    EXPECT_FALSE(v.is_playing()) << c.seconds;
    // The position stops at the clip's length even when the frame reached past it, so the 0.26 s
    // clip reports 12480 and not 12800.
    EXPECT_EQ(v.position(), v.clip()->samples()) << "stops at the end, " << c.seconds;
    step_frames(m, 5);
    EXPECT_EQ(v.position(), v.clip()->samples());
  }
}

TEST(NullDevice, PauseKeepsThePlaceStopRewindsAndPlayAfterTheEndRestarts) {
  Mixer m;
  Voice v = m.create_voice(flat_clip(0.5));
  v.play();
  step_frames(m, 10);
  EXPECT_EQ(v.position(), 8000u);
  v.pause();
  step_frames(m, 5);
  EXPECT_EQ(v.position(), 8000u);
  v.play();
  step_frames(m, 5);
  EXPECT_EQ(v.position(), 12000u);
  v.stop();
  EXPECT_FALSE(v.is_playing());
  EXPECT_EQ(v.position(), 0u);
  v.play();
  // The clip is over after 30 frames; the ten extra ones show that a finished voice stays finished
  // until play() is called.
  step_frames(m, 40);
  EXPECT_FALSE(v.is_playing());
  v.play();
  // The rewind happens inside play() itself, before any time has passed.
  EXPECT_EQ(v.position(), 0u);
  step_frames(m, 1);
  EXPECT_EQ(v.position(), 800u);
}

TEST(NullDevice, LoopWrapsAndNeverStops) {
  Mixer m;
  Voice v = m.create_voice(flat_clip(0.25));  // 12000 samples
  v.set_loop(true);
  v.play();
  step_frames(m, 15);  // exactly the length
  EXPECT_TRUE(v.is_playing());
  EXPECT_EQ(v.position(), 0u);
  // From 0, 16000 samples pass the end once and leave 16000 - 12000 = 4000.
  step_frames(m, 20);  // 16000 more
  EXPECT_EQ(v.position(), 4000u);
  v.set_loop(false);
  // The voice is at 4000, so the remaining 8000 samples take exactly ten frames. Turning the loop
  // off lets the current pass finish instead of cutting it.
  step_frames(m, 10);
  EXPECT_FALSE(v.is_playing());
  EXPECT_EQ(v.position(), 12000u);
}

TEST(Render, VolumeMuteMasterAndSumming) {
  struct Case {
    const char* what;
    std::vector<float> volumes;  // one flat 0.5 voice each
    bool mute_first;
    float master;
    float expected;
  };
  // Volume is limited per voice and the sum is limited at the output: a volume of 3 still gives
  // 0.5, while three full voices add up to 1.5 and come out as 1.
  const Case cases[] = {
      {"silence", {}, false, 1.0f, 0.0f},
      {"one voice", {1.0f}, false, 1.0f, 0.5f},
      {"half volume", {0.5f}, false, 1.0f, 0.25f},
      {"volume above one is clamped", {3.0f}, false, 1.0f, 0.5f},
      {"muted", {1.0f}, true, 1.0f, 0.0f},
      {"two voices add", {1.0f, 0.5f}, false, 1.0f, 0.75f},
      {"master scales the sum", {1.0f, 1.0f}, false, 0.25f, 0.25f},
      {"master zero silences", {1.0f}, false, 0.0f, 0.0f},
      {"the sum is clipped", {1.0f, 1.0f, 1.0f}, false, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    Mixer m;
    m.set_master_volume(c.master);
    std::vector<Voice> voices;
    for (float volume : c.volumes) {
      voices.push_back(m.create_voice(flat_clip(1.0)));
      voices.back().set_volume(volume);
      voices.back().play();
    }
    // Muted before the first render, so the voice starts silent and no glide shows up in the first
    // sample.
    if (c.mute_first) voices.front().set_mute(true);
    EXPECT_FLOAT_EQ(rendered_level(m), c.expected) << c.what;
  }
}

TEST(Render, AVolumeOrMuteChangeWhilePlayingGlidesOverTenMilliseconds) {
  struct Case {
    const char* what;
    float volume_before, volume_after;
    bool mute_after;
  };
  const Case cases[] = {
      {"down", 1.0f, 0.25f, false},
      {"up", 0.2f, 1.0f, false},
      {"muted", 1.0f, 1.0f, true},
  };
  // 480 frames at 48000 per second.
  constexpr std::size_t kRamp = kSampleRate / 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer m;
    Voice v = m.create_voice(flat_clip(1.0));
    v.set_volume(c.volume_before);
    v.play();
    EXPECT_FLOAT_EQ(rendered_level(m), 0.5f * c.volume_before) << "a voice starts at its volume";
    v.set_volume(c.volume_after);
    v.set_mute(c.mute_after);
    std::vector<float> out(2 * kRamp * 2);
    m.render(out.data(), 2 * kRamp);
    const float from = 0.5f * c.volume_before, to = c.mute_after ? 0.0f : 0.5f * c.volume_after;
    // The largest change allowed between neighbouring frames if the glide is linear. Going down
    // from 0.5 to 0.125 that is 0.375 / 480, about 0.0008; the 1% margin below absorbs float
    // rounding.
    const float step = std::abs(to - from) / static_cast<float>(kRamp);
    float previous = from;
    for (std::size_t f = 0; f < 2 * kRamp; ++f) {
      ASSERT_LE(std::abs(out[f * 2] - previous), step * 1.01f) << "no jump at frame " << f;
      previous = out[f * 2];
    }
    // The first frame after the change has already moved one step, so frame 239 has taken 240 of
    // the 480 steps and sits halfway, and frame 479 is the first one at the target.
    EXPECT_NEAR(out[(kRamp / 2 - 1) * 2], (from + to) / 2, step);
    EXPECT_FLOAT_EQ(out[(kRamp - 1) * 2], to) << "there after 10 ms";
    EXPECT_FLOAT_EQ(out[(2 * kRamp - 1) * 2], to);
  }
}

TEST(Render, PausedAndReleasedVoicesAreSilent) {
  Mixer m;
  Voice a = m.create_voice(flat_clip(1.0, 0.25f));
  Voice b = m.create_voice(flat_clip(1.0, 0.5f));
  a.play();
  b.play();
  EXPECT_FLOAT_EQ(rendered_level(m), 0.75f);
  a.pause();
  // Unlike a volume change, a pause takes effect at once: the first sample rendered afterwards no
  // longer contains the voice.
  EXPECT_FLOAT_EQ(rendered_level(m), 0.5f);
  b.release();
  EXPECT_FALSE(b.valid());
  EXPECT_FLOAT_EQ(rendered_level(m), 0.0f);
  // A paused voice keeps its slot; a released one gives it back.
  EXPECT_EQ(m.voices_in_use(), 1);
}

// Hands out a constant level, `budget` frames in all; counts what was asked.
class CountingStream : public StreamSource {
 public:
  CountingStream(float level, std::size_t budget) : level_(level), budget_(budget) {}
  std::size_t read(float* out, std::size_t frames) override {
    // Counts the frames requested, not those delivered, so the pace of the reader stays visible
    // after the budget has run out.
    asked += frames;
    const std::size_t n = std::min(frames, budget_);
    for (std::size_t i = 0; i < n * 2; ++i) out[i] = level_;
    budget_ -= n;
    return n;
  }
  std::size_t asked = 0;

 private:
  float level_;
  std::size_t budget_;
};

TEST(Streams, MixedWithVolumeAndMuteAndReadEvenWhenMuted) {
  Mixer m;
  CountingStream stream(0.5f, 1'000'000);
  auto out = m.add_stream(stream, 0.5f);
  ASSERT_TRUE(out.valid());
  EXPECT_FLOAT_EQ(rendered_level(m), 0.25f);
  out.set_mute(true);
  const std::size_t before = stream.asked;
  // The very first sample is silent, so muting a stream has no glide, unlike muting a voice.
  EXPECT_FLOAT_EQ(rendered_level(m), 0.0f);
  EXPECT_GT(stream.asked, before) << "a muted stream keeps its pace";
  out.release();
  const std::size_t after_release = stream.asked;
  rendered_level(m);
  EXPECT_EQ(stream.asked, after_release);
}

TEST(Streams, ShortReadLeavesTheRestSilentAndNullDeviceKeepsPulling) {
  Mixer m;
  CountingStream stream(0.5f, 10);
  auto out = m.add_stream(stream);
  std::vector<float> buffer(64 * 2);
  m.render(buffer.data(), 64);
  // Frame 9 is the last of the ten the stream could deliver; frame 10 must be zero and not a
  // leftover.
  EXPECT_FLOAT_EQ(buffer[9 * 2], 0.5f);
  EXPECT_FLOAT_EQ(buffer[10 * 2], 0.0f);
  CountingStream paced(0.1f, 1'000'000);
  auto paced_out = m.add_stream(paced);
  step_frames(m, 3);
  EXPECT_EQ(paced.asked, 2400u) << "the null device pulls the frame time";
}

TEST(Voices, RunningOutIsLoggedAndAFreedVoiceIsReused) {
  Mixer m;
  std::vector<Voice> voices;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) voices.push_back(m.create_voice(flat_clip(0.01)));
  EXPECT_EQ(m.voices_in_use(), Mixer::kMaxVoices);
  const auto log_start = engine::log::record_size();
  Voice extra = m.create_voice(flat_clip(0.01, 0.5f, "one too many"));
  EXPECT_FALSE(extra.valid());
  EXPECT_TRUE(engine::log::record_contains_since(log_start, "one too many"));
  extra.play();  // an empty voice ignores calls
  EXPECT_FALSE(extra.is_playing());
  EXPECT_EQ(extra.position(), 0u);
  // Destroying the handle is what frees the slot; there is no explicit release() here.
  voices.pop_back();
  EXPECT_TRUE(m.create_voice(flat_clip(0.01)).valid());
  // The temporary voice of the line above has already returned its slot, so this refusal comes
  // from the null clip and not from a full mixer.
  EXPECT_FALSE(m.create_voice(nullptr).valid());
}

}  // namespace

namespace {

// Notes any read after its output was released.
class WatchedStream : public StreamSource {
 public:
  std::size_t read(float* out, std::size_t frames) override {
    if (released.load()) late_reads.fetch_add(1);
    std::fill_n(out, frames * 2, 0.01f);
    return frames;
  }
  // Both members are atomic because the main thread sets or reads them while read() may be running
  // on the rendering thread.
  std::atomic<bool> released{false};
  std::atomic<int> late_reads{0};
};

TEST(AudioThread, RenderingWhileTheMainThreadChurnsVoicesAndStreams) {
  Mixer m;
  std::atomic<bool> running{true};
  std::thread device([&] {
    std::vector<float> out(256 * 2);
    while (running.load()) m.render(out.data(), 256);
  });
  std::vector<std::unique_ptr<WatchedStream>> streams;  // kept alive to catch late reads
  for (int round = 0; round < 300; ++round) {
    std::vector<Voice> voices;
    for (int i = 0; i < 8; ++i) {
      // Each clip dies with its voice: a stale pointer in the mixer would read freed memory.
      voices.push_back(m.create_voice(flat_clip(0.01 + 0.001 * i)));
      voices.back().set_loop(i % 2 == 0);
      voices.back().play();
    }
    streams.push_back(std::make_unique<WatchedStream>());
    auto output = m.add_stream(*streams.back());
    // Half of the voices go while the stream is still attached, the other half when the vector
    // leaves scope at the end of the round.
    voices.erase(voices.begin(), voices.begin() + 4);
    output.release();
    // Raised only after release() has returned, so a counted read is one that began after the
    // caller was entitled to destroy the stream.
    streams.back()->released.store(true);
    m.collect();
  }
  running.store(false);
  // Joined before the counters are read and before the mixer, which the thread uses by reference,
  // goes out of scope.
  device.join();
  m.collect();
  int late_reads = 0;
  for (const auto& s : streams) late_reads += s->late_reads.load();
  EXPECT_EQ(late_reads, 0) << "a stream was read after its output was released";
  EXPECT_EQ(m.voices_in_use(), 0);
}

}  // namespace
