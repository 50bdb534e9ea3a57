// Mixing cost: N looping voices rendered in device-sized buffers of 512 frames at
// 48 kHz stereo. "core_percent" is CPU time per second of sound, in percent of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace {

using engine::audio::Clip;
using engine::audio::kSampleRate;

// Makes a sine clip with left and right interleaved and equal: one second at 48 kHz is 48,000
// frames, or 96,000 floats.
std::shared_ptr<const Clip> tone(double seconds, double frequency) {
  const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
  std::vector<float> data(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(0.2 * std::sin(2.0 * 3.14159265358979 * frequency * static_cast<double>(i) / kSampleRate));
    data[i * 2] = v;
    data[i * 2 + 1] = v;
  }
  return std::make_shared<Clip>("tone", std::move(data));
}

void BM_MixVoices(benchmark::State& state) {
  constexpr std::size_t kBuffer = 512;
  engine::audio::Mixer mixer;
  std::vector<engine::audio::Voice> voices;
  for (int i = 0; i < state.range(0); ++i) {
    // Length, pitch, volume and start differ from voice to voice, so they don't run in step. The
    // start 997 * i stays inside the clip, which has about 48,000 + 4,800 * i frames.
    voices.push_back(mixer.create_voice(tone(1.0 + 0.1 * i, 220.0 + 20.0 * i)));
    // Without looping, voices would run out during a long run and later buffers would mix fewer of
    // them.
    voices.back().set_loop(true);
    voices.back().set_volume(0.5f + 0.01f * static_cast<float>(i));
    voices.back().set_position(static_cast<std::uint64_t>(i) * 997);
    voices.back().play();
  }
  std::vector<float> out(kBuffer * 2);
  for (auto _ : state) {
    mixer.render(out.data(), kBuffer);
    // With ClobberMemory, makes the compiler treat the rendered buffer as used, so the work can't
    // be dropped.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  const double sound_seconds = static_cast<double>(state.iterations()) * kBuffer / kSampleRate;
  // kIsRate divides by CPU time and kInvert flips the result, giving 100 * CPU time / sound time.
  // Ten seconds of sound mixed in 0.05 s: 0.1 / 0.05 = 2, inverted 0.5 percent.
  state.counters["core_percent"] =
      benchmark::Counter(sound_seconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
