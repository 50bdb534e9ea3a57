/*
 * Checks that sound files in different formats, rates and channel counts decode to the one form
 * the mixer uses: stereo at its own sample rate. Test tones are written to a temporary folder,
 * decoded, and measured for length, pitch, loudness and equal channels. Broken input must give no
 * clip and a reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/audio/media_files.hpp"
#include "engine/audio/decoder.hpp"
#include "tests/support/case_name.hpp"

using engine::audio::Clip;
using engine::audio::decode_clip;
using engine::audio::decode_clip_file;
using engine::audio::kSampleRate;

namespace {

// Upward zero crossings of the left channel per second: the tone's pitch.
double pitch_of(const Clip& clip) {
  // Samples are interleaved left and right, so the left channel sits at even positions. A clean
  // tone crosses upward once per period: 440 crossings in one second mean 440 Hz.
  int crossings = 0;
  for (std::size_t i = 1; i < clip.samples(); ++i)
    if (clip.data()[(i - 1) * 2] < 0.0f && clip.data()[i * 2] >= 0.0f) ++crossings;
  return crossings / clip.length();
}

struct ToneCase {
  const char* file;
  double seconds;
  int rate;
  int channels;
  int frequency;
};

// Makes the test framework show a case by its file name instead of its raw bytes.
void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.file; }

class DecodeTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(DecodeTone, GivesStereoAtTheMixerRateWithLengthAndPitchKept) {
  const ToneCase c = GetParam();
  TempFolder dir;
  const auto file = make_tone(dir.path() / c.file, c.seconds, c.rate, c.channels, c.frequency);
  std::string error;
  auto clip = decode_clip(read_all(file), "named", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "named");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), kSampleRate);
  EXPECT_NEAR(clip->length(), c.seconds, 0.002);
  // The sample count is per channel and at the mixer rate, whatever the source had: 0.25 s
  // recorded at 48000 must give a quarter of kSampleRate.
  EXPECT_NEAR(static_cast<double>(clip->samples()), c.seconds * kSampleRate, 0.002 * kSampleRate);
  // A resampling mistake would keep the samples but shift the tone; two percent allows 8.8 Hz at
  // 440.
  EXPECT_NEAR(pitch_of(*clip), c.frequency, c.frequency * 0.02);

  float peak = 0;
  float channel_gap = 0;
  for (std::size_t i = 0; i < clip->samples(); ++i) {
    peak = std::max(peak, std::abs(clip->data()[i * 2]));
    channel_gap = std::max(channel_gap, std::abs(clip->data()[i * 2] - clip->data()[i * 2 + 1]));
  }
  EXPECT_NEAR(peak, 0.5f, 0.05f);
  // Vorbis does not restore samples exactly, so its two channels may differ a little more than
  // those of a WAV file.
  const bool lossy = std::string(c.file).ends_with(".ogg");
  EXPECT_LT(channel_gap, lossy ? 0.02f : 1e-4f) << "the same tone on both channels";
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeTone,
                         ::testing::Values(ToneCase{"mono44.wav", 1.0, 44100, 1, 440},
                                           ToneCase{"stereo48.wav", 0.25, 48000, 2, 1000},
                                           ToneCase{"mono22.ogg", 0.5, 22050, 1, 440},
                                           ToneCase{"stereo44.ogg", 2.0, 44100, 2, 660}),
                         test_support::PrintedCaseName{});

// The clip's name drops both folder and extension, while decode_clip takes the name from its
// caller.
TEST(Decode, FileIsNamedAfterItsStem) {
  TempFolder dir;
  const auto file = make_tone(dir.path() / "Nar_Title_07_01.ogg", 0.1);
  std::string error;
  auto clip = decode_clip_file(file, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "Nar_Title_07_01");
}

TEST(Decode, BadInputGivesNoClipAndAReason) {
  TempFolder dir;
  const auto wav = read_all(make_tone(dir.path() / "t.wav", 0.2));
  const std::vector<unsigned char> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"text", text},
      {"header only", std::vector<unsigned char>(wav.begin(), wav.begin() + 20)},
  };
  for (const auto& c : cases) {
    // A new string for each case, so a reason left by the previous one cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(decode_clip(c.bytes, "x", error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_FALSE(decode_clip_file(dir.path() / "missing.wav", error));
  // With a path at hand the reason has to name the file, not just the failure.
  EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

}  // namespace
