#pragma once
// Loudness of the content's sounds: measured as EBU R 128 reads it (ffmpeg's ebur128 filter)
// and brought to the mix's targets when a sound is written.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tobarin::pack {

// Where each kind of sound sits in the mix, in LUFS of the file as it is (narration and
// effects mono, music stereo): the voice on top, effects a little under it, music more than
// 10 LU under it (and ducked further while a narration plays), every peak under the ceiling.
inline constexpr double kNarrationLufs = -18.0;
inline constexpr double kEffectLufs = -20.0;
inline constexpr double kMusicLufs = -29.0;
inline constexpr double kTruePeakCeilingDbtp = -1.0;

struct Loudness {
  double integrated = -70.0;  // LUFS; -70 for silence
  double true_peak = -200.0;  // dBTP
  double seconds = 0.0;
};

// Measures a sound file of `seconds`. One shorter than a few seconds is measured looped to
// that length, which reads its loudness while it plays (the 400 ms gate would miss a cue).
Loudness measure_loudness(const std::filesystem::path& file, double seconds);
// Several files (with their lengths) in one ffmpeg run.
std::vector<Loudness> measure_loudness(const std::vector<std::pair<std::filesystem::path, double>>& files);

// Length in seconds of a WAV file, from its header.
double wav_seconds(const std::filesystem::path& file);

// Writes `in` (any file sox reads) to `out` as Ogg Vorbis at `target_lufs`: the measured gain,
// then, where the gain would lift a peak over the ceiling, a true-peak limiter (4x oversampled).
// A non-empty caption goes into the file's CAPTION tag. The channels stay as they are.
void write_at_loudness(const std::filesystem::path& in, const std::filesystem::path& out, double target_lufs,
                       const std::filesystem::path& tmp, const std::string& caption = "");

}  // namespace tobarin::pack
