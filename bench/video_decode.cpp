// Video decoding throughput of our pipeline against the ffmpeg command on the same 1080p30
// H.264 file in the same run, and the CPU share of playing that file in real time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/video/media_decoder.hpp"
#include "engine/video/playback.hpp"
#include "engine/video/video_module.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSeconds = 10;
// 10 * 30 = 300 pictures. The 30 must match the rate in the ffmpeg command below, or the
// reference's fps comes out wrong.
constexpr int kFrames = kSeconds * 30;

const std::string& test_file() {
  // The file is made on the first call only; later calls return the same path. The process id in
  // the folder name keeps runs at the same time apart.
  static const std::string path = [] {
    const fs::path dir = fs::temp_directory_path() / ("tobarin_video_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "1080p30.mp4";
    const std::string cmd = "ffmpeg -y -loglevel error -f lavfi -i testsrc2=size=1920x1080:rate=30 -f lavfi -i "
                            "sine=frequency=440:sample_rate=48000 -t " + std::to_string(kSeconds) +
                            " -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest '" + file.string() + "'";
    // A failure is only reported here; the path is returned all the same, and the benchmarks then
    // meet the missing or partial file themselves.
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not make the test file\n");
    return file.string();
  }();
  return path;
}

// Set by Capture as results come in and read at the end of main; 0 means that there is no result.
double ffmpeg_fps = 0;
double ours_fps = 0;

// The decoder threads the app's players use for the test file.
int shipped_threads() {
  // A positive setting wins; otherwise the count is chosen from the picture size.
  const int setting = engine::video::Settings{}.decoder_threads;
  return setting > 0 ? setting : engine::video::threads_for_picture(1920, 1080);
}

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double cpu_seconds() {
  // User and system time of all threads in this process. Child processes are not included, so
  // ffmpeg's work never enters this number.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The reference: `ffmpeg -i FILE -f null -` decodes every picture and sound and throws them away.
void FfmpegNull(benchmark::State& state) {
  const std::string cmd = "ffmpeg -loglevel error -i '" + test_file() + "' -f null - >/dev/null 2>&1";
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("ffmpeg failed");
    // The time includes starting the shell and ffmpeg, just as ours includes building the decoder
    // and opening the file.
    state.SetIterationTime(seconds_since(t0));
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  // The library divides this total by the measured time: 3 iterations give 900 pictures, so 3 s in
  // all would show 300 fps.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
}

// Ours: open, decode every picture (as I420) and the sound (resampled to stereo float),
// and hand each picture to a streaming texture as the player does.
void OurDecoder(benchmark::State& state) {
  std::int64_t pictures = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::video::MediaDecoder decoder({48000, shipped_threads()});
    // A true result from open means failure.
    if (decoder.open(test_file())) {
      state.SkipWithError("open failed");
      break;
    }
    std::shared_ptr<engine::render::Texture> texture;
    engine::video::VideoFrame frame;
    engine::video::AudioBlock sound;
    for (;;) {
      const auto out = decoder.next(frame, sound);
      if (out == engine::video::MediaDecoder::Output::video) {
        // The texture is made once the first picture gives its size, then reused for the rest of
        // the file.
        if (!texture)
          texture = engine::render::Texture::create_streaming(frame.width(), frame.height(),
                                                             engine::render::Texture::Format::iyuv);
        texture->update_yuv(frame.plane(0), frame.pitch(0), frame.plane(1), frame.pitch(1), frame.plane(2),
                            frame.pitch(2));
        ++pictures;
      } else if (out != engine::video::MediaDecoder::Output::audio) {
        // Anything but a picture or sound ends the loop, so the end of the file and a failure both
        // stop it. Only pictures that really came out are counted.
        break;
      }
    }
    state.SetIterationTime(seconds_since(t0));
  }
  state.SetItemsProcessed(pictures);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}

// Ours through the whole player: worker thread, queue and the frame loop, as fast as the
// decoder allows (virtual clock, each frame one picture ahead).
void OurPlayback(benchmark::State& state) {
  std::int64_t pictures = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::video::Playback player(engine::video::Playback::Options{true, 48000, shipped_threads(), 6});
    player.set_source(test_file());
    player.play();
    bool ended = false;
    std::uint64_t version = player.frame_version();
    while (!ended) {
      // An error ends the loop as well as the end of the file, or a broken file would keep it
      // running for ever. The step of 1/30 s matches the file's rate, one picture per update.
      for (const auto& e : player.update(1.0 / 30)) ended |= e.kind == engine::video::Playback::EventKind::end_reached ||
                                                          e.kind == engine::video::Playback::EventKind::error;
      // At most one picture is counted per update, so any that are skipped between two updates do
      // not raise the fps.
      if (player.frame_version() != version) ++pictures;  // pictures actually shown
      version = player.frame_version();
    }
    state.SetIterationTime(seconds_since(t0));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}

// Real-time playback at 60 frames a second with the sound taken by a mixer-like thread:
// CPU time of the process over wall time (1.0 = one core busy).
void RealTimeCpuShare(benchmark::State& state) {
  double share = 0;
  for (auto _ : state) {
    engine::video::Playback player(engine::video::Playback::Options{false, 48000, shipped_threads(), 6});
    player.set_source(test_file());
    std::atomic<bool> running{true};
    std::thread mixer([&] {
      // Two channels of 480 samples; at 48,000 a second that is 10 ms.
      std::vector<float> buf(2 * 480);
      auto next = Clock::now();
      while (running) {
        player.audio()->read(buf.data(), 480);  // 10 ms of sound every 10 ms
        // The next time is counted from the last planned one, not from now, so small delays do not
        // add up.
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
      }
    });
    auto texture = engine::render::Texture::create_streaming(1920, 1080, engine::render::Texture::Format::iyuv);
    std::uint64_t version = 0;
    player.play();
    const double cpu0 = cpu_seconds();
    const auto t0 = Clock::now();
    auto next = t0;
    auto last = t0;
    bool ended = false;
    // The limit of 12 s stops the loop if the player never reports an end.
    while (!ended && seconds_since(t0) < kSeconds + 2) {
      const auto now = Clock::now();
      // The player gets the time that really passed, so a late wake-up leads to a longer step and
      // not to slower playback.
      const double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      for (const auto& e : player.update(dt)) ended |= e.kind != engine::video::Playback::EventKind::prepared;
      // At 60 passes a second about every second pass has a new picture; the others skip the
      // upload. An empty frame leaves the version alone, so the next pass tries again.
      if (player.frame_version() != version && !player.frame().empty()) {
        const auto& f = player.frame();
        texture->update_yuv(f.plane(0), f.pitch(0), f.plane(1), f.pitch(1), f.plane(2), f.pitch(2));
        version = player.frame_version();
      }
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    const double wall = seconds_since(t0);
    // The decoder and mixer threads count too: 2.5 s of CPU over 10 s gives 0.25. It is taken
    // before the mixer stops, so both numbers cover the same span.
    share = (cpu_seconds() - cpu0) / wall;
    // The flag must be cleared before the join, which would otherwise wait for ever. The thread
    // uses the player and the flag by reference, so it has to finish before they go out of scope.
    running = false;
    mixer.join();
    state.SetIterationTime(wall);
  }
  state.counters["cpu_share"] = share;
}

// Keeps the fps of the two decoders for the ratio in main and still prints the usual table.
// OurPlayback has an fps counter as well, but it is not part of the ratio.
class Capture : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      auto it = r.counters.find("fps");
      if (it == r.counters.end()) continue;
      // The name is searched, not compared, because the library adds suffixes such as the
      // iteration count to it.
      if (r.benchmark_name().find("FfmpegNull") != std::string::npos) ffmpeg_fps = it->second.value;
      if (r.benchmark_name().find("OurDecoder") != std::string::npos) ours_fps = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(FfmpegNull)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OurDecoder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OurPlayback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// One iteration is enough, as it plays the whole file in real time.
BENCHMARK(RealTimeCpuShare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  engine::log::set_stderr(false);
  benchmark::Initialize(&argc, argv);
  // Makes the file before any benchmark starts, so encoding is not timed.
  test_file();
  Capture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // If a filter left either decoder out, no ratio is printed and nothing is divided by zero.
  if (ffmpeg_fps > 0 && ours_fps > 0)
    std::printf("decode throughput at %d decoder threads: ours %.1f fps, ffmpeg %.1f fps, ratio %.2f (goal >= 0.9)\n",
                shipped_threads(), ours_fps, ffmpeg_fps, ours_fps / ffmpeg_fps);
  std::error_code ec;
  // With the error code, a failed removal does not throw and the exit status stays 0.
  fs::remove_all(fs::path(test_file()).parent_path(), ec);
  benchmark::Shutdown();
  return 0;
}
