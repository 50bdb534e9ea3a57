// The mix: how loud every sound is as it is written, measured as EBU R 128 reads it, and
// how much silence it carries at its ends (decoded as the app decodes it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/decoder.hpp"
#include "tools/pack/letter_content.hpp"
#include "tools/pack/loudness.hpp"
#include "tools/pack/process.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tobarin::pack::Loudness;
using tobarin::pack::measure_loudness;

constexpr double kSilenceDbfs = -50.0;
constexpr double kMaxEdgeSeconds = 0.1;

struct Edges {
  double lead = 0, trail = 0;
};

// Seconds under kSilenceDbfs at the start and at the end; the clip's length into `seconds`.
Edges edge_silences(const fs::path& file, double& seconds) {
  std::string error;
  const auto clip = engine::audio::decode_clip_file(file, error);
  if (!clip) {
    ADD_FAILURE() << file << ": " << error;
    return {};
  }
  const float threshold = static_cast<float>(std::pow(10.0, kSilenceDbfs / 20.0));
  const std::size_t frames = clip->samples();
  seconds = clip->length();
  auto loud = [&](std::size_t frame) {
    const float* s = clip->data() + frame * engine::audio::kChannels;
    return std::abs(s[0]) > threshold || std::abs(s[1]) > threshold;
  };
  std::size_t first = 0, last = frames;
  while (first < frames && !loud(first)) ++first;
  while (last > first && !loud(last - 1)) --last;
  return {static_cast<double>(first) / engine::audio::kSampleRate,
          static_cast<double>(frames - last) / engine::audio::kSampleRate};
}

struct Clip {
  std::string kind;  // "narration", "effects" or "music"
  std::string name;
  fs::path file;
  double target = 0;
  Loudness loudness;
  Edges edges;
  double seconds;
};

void add_items(const json& manifest, const fs::path& root, std::vector<Clip>& clips) {
  for (const char* kind : {"narration", "effects", "music"}) {
    const double fallback = std::string(kind) == "narration" ? tobarin::pack::kNarrationLufs
                            : std::string(kind) == "music"   ? tobarin::pack::kMusicLufs
                                                             : tobarin::pack::kEffectLufs;
    for (const auto& item : manifest.value(kind, json::array())) {
      const std::string name = item.at("name").get<std::string>();
      clips.push_back({kind, name, root / (name + ".ogg"), item.value("loudness", fallback), {}, {}, 0});
    }
  }
}

json read_json(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Every sound the content build made, from the manifests it was made from.
std::vector<Clip> built_clips() {
  const fs::path assets = fs::path(TOBARIN_SOURCE_DIR) / "assets";
  const fs::path build = TOBARIN_BINARY_DIR;
  std::vector<Clip> clips;
  for (const auto& e : fs::directory_iterator(assets / "sound"))
    if (e.path().extension() == ".json") add_items(read_json(e.path()), build / "appdata", clips);
  for (const auto& e : fs::directory_iterator(assets / "games")) {
    // "game_07" -> "07"; the template's names say "NN"; "common" is what every game shares
    const std::string folder = e.path().filename().string();
    const std::string volume = folder == "game_template" ? "NN" : folder.starts_with("game_") ? folder.substr(5) : folder;
    if (fs::exists(e.path() / "sound.json"))
      add_items(read_json(e.path() / "sound.json"), build / "content-work/games" / volume, clips);
  }
  if (fs::exists(assets / "letters/letters.json"))
    add_items(tobarin::pack::letter_sounds(read_json(assets / "letters/letters.json")), build / "appdata", clips);
  return clips;
}

// Decodes every clip (its edges and length), then measures them forty to an ffmpeg run.
void measure_all(std::vector<Clip>& clips) {
  constexpr std::size_t kBatch = 40;
  std::atomic<std::size_t> next{0};
  auto decode = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < clips.size();) clips[i].edges = edge_silences(clips[i].file, clips[i].seconds);
  };
  auto measure = [&] {
    for (std::size_t first; (first = next.fetch_add(kBatch)) < clips.size();) {
      std::vector<std::pair<fs::path, double>> batch;
      for (std::size_t i = first; i < std::min(first + kBatch, clips.size()); ++i)
        batch.emplace_back(clips[i].file, clips[i].seconds);
      const auto measured = measure_loudness(batch);
      for (std::size_t k = 0; k < measured.size(); ++k) clips[first + k].loudness = measured[k];
    }
  };
  for (const std::function<void()>& work : {std::function<void()>(decode), std::function<void()>(measure)}) {
    next = 0;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
  }
}

TEST(BuildMix, EveryClipSitsAtItsLoudnessWithShortEdgesAndTheVoiceOnTop) {
  std::vector<Clip> clips = built_clips();
  ASSERT_GT(clips.size(), 200u) << "the shell's, the letters' and every volume's sounds";
  for (const auto& c : clips) ASSERT_TRUE(fs::exists(c.file)) << c.file;
  measure_all(clips);

  // The voice as a whole: the median narration (each one is within 1 LU of its target).
  std::vector<double> voices;
  for (const auto& c : clips)
    if (c.kind == "narration") voices.push_back(c.loudness.integrated);
  ASSERT_FALSE(voices.empty());
  std::nth_element(voices.begin(), voices.begin() + static_cast<std::ptrdiff_t>(voices.size() / 2), voices.end());
  const double voice = voices[voices.size() / 2];
  for (const auto& c : clips) {
    SCOPED_TRACE(c.kind + " " + c.name);
    const Loudness& l = c.loudness;
    EXPECT_LE(l.true_peak, tobarin::pack::kTruePeakCeilingDbtp);
    if (c.kind == "music") {
      // The loop's last beat may be a rest: music's tail is its own.
      EXPECT_LE(l.integrated, voice - 10.0) << "music sits 10 LU under the voice";
      EXPECT_LE(c.edges.lead, kMaxEdgeSeconds);
      continue;
    }
    EXPECT_NEAR(l.integrated, c.target, 1.0);
    EXPECT_LE(c.edges.lead, kMaxEdgeSeconds);
    EXPECT_LE(c.edges.trail, kMaxEdgeSeconds);
    if (c.name.ends_with("/FailSnd")) {
      EXPECT_LE(l.integrated, voice - 6.0) << "the wrong-answer cue is well under the voice";
    }
  }
}

// The measure and the gain stage on sounds of known loudness: a 1 kHz sine reads 3 LU under its
// peak level in dBFS; a loud, dense sound brought up is held under the true-peak ceiling.
TEST(BuildMix, AMadeSoundIsMeasuredAndBroughtToItsTarget) {
  const fs::path dir = fs::temp_directory_path() / ("mix_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* what;
    std::vector<std::string> synth;  // sox arguments after the output file
    double lufs;                     // measured as made
    double target;
    double reached;  // measured after the gain stage
  };
  const std::vector<Case> cases = {
      {"short sine, -20 dBFS, looped to measure", {"synth", "0.5", "sine", "1000", "vol", "0.1"}, -23.0, -18.0, -18.0},
      {"long sine brought down", {"synth", "4", "sine", "1000", "vol", "0.5"}, -9.0, -29.0, -29.0},
      // A square wave is as loud as its peaks: lifted 10 dB, the limiter holds its peaks down.
      {"square limited", {"synth", "1", "square", "300", "vol", "0.25"}, -12.3, -2.0, -4.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path made = dir / "made.wav", out = dir / "out.ogg";
    std::vector<std::string> cmd{"sox", "-n", "-r", "44100", "-c", "1", made.string()};
    cmd.insert(cmd.end(), c.synth.begin(), c.synth.end());
    tobarin::pack::run_program(cmd);
    EXPECT_NEAR(measure_loudness(made, tobarin::pack::wav_seconds(made)).integrated, c.lufs, 0.6);
    tobarin::pack::write_at_loudness(made, out, c.target, dir);
    double seconds = 0;
    edge_silences(out, seconds);
    const Loudness after = measure_loudness(out, seconds);
    EXPECT_NEAR(after.integrated, c.reached, 1.2);
    EXPECT_LE(after.true_peak, tobarin::pack::kTruePeakCeilingDbtp);
  }
  fs::remove_all(dir);
}

}  // namespace
