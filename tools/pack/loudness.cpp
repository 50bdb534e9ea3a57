/*
 * Measures sounds with ffmpeg and writes them at a wanted loudness. write_at_loudness takes the
 * length from the WAV header, measures the file, works out one gain in dB and then lets sox encode
 * the result. The gain is applied once: by ffmpeg together with the limiter when peaks would come
 * too high, otherwise by sox. The limited copy has a fixed name in tmp, so calls running at the
 * same time need separate tmp directories.
 */
#include "tools/pack/loudness.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/pack/process.hpp"

namespace tobarin::pack {
namespace {

namespace fs = std::filesystem;

// Shorter sounds are looped to this length for measuring.
constexpr double kMeasureSeconds = 3.0;
// The limiter works this far under the ceiling: the encoder adds a little overshoot.
constexpr double kLimiterMarginDb = 1.5;

// Fixed notation keeps exponents out of the command lines.
std::string num(double v) {
  std::ostringstream s;
  s.precision(3);
  s << std::fixed << v;
  return s.str();
}

// The number after `label` in `text`; `fallback` for "-inf" or none.
double value_after(const std::string& text, const std::string& label, double fallback) {
  const auto at = text.find(label);
  if (at == std::string::npos) return fallback;
  const char* begin = text.c_str() + at + label.size();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  return end == begin || std::isinf(v) ? fallback : v;
}

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

// Walks the RIFF chunks until "data" and divides its size by the byte rate from "fmt ". At 88200
// bytes a second, 44100 bytes of data are 0.5 seconds.
double wav_seconds(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    throw std::runtime_error(file.string() + ": not a WAV file");
  std::uint32_t bytes_per_second = 0;
  for (unsigned char chunk[8]; in.read(reinterpret_cast<char*>(chunk), 8);) {
    const std::uint32_t size = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
      bytes_per_second = le32(fmt + 8);
      // Skips what is left of a longer format chunk; chunks are padded to an even length, so an
      // odd size has one more byte to pass.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Without a format chunk before the data there is no rate to divide by, and the function
      // ends in the throw below.
      if (bytes_per_second == 0) break;
      return static_cast<double>(size) / bytes_per_second;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  throw std::runtime_error(file.string() + ": no sound data in the WAV file");
}

std::vector<Loudness> measure_loudness(const std::vector<std::pair<fs::path, double>>& files) {
  std::vector<Loudness> out(files.size());
  if (files.empty()) return out;
  std::vector<std::string> cmd{"ffmpeg", "-nostdin", "-hide_banner", "-nostats"};
  std::string graph;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const double seconds = files[i].second;
    // ffmpeg counts the repeats after the first play. A sound of 0.4 s gives ceil(7.5) - 1 = 7
    // repeats, 3.2 s in all; an unknown length of 0 is not looped.
    const int loops = seconds > 0 && seconds < kMeasureSeconds
                          ? static_cast<int>(std::ceil(kMeasureSeconds / seconds)) - 1
                          : 0;
    cmd.insert(cmd.end(), {"-stream_loop", std::to_string(loops), "-i", files[i].first.string()});
    const std::string n = std::to_string(i);
    // One filter per input keeps the filter's number in the log equal to the file's index. Another
    // filter in this graph would shift the numbers read back below.
    graph += (i ? ";" : "") + ("[" + n + ":a]ebur128=peak=true[m" + n + "]");
    out[i].seconds = seconds;
  }
  cmd.insert(cmd.end(), {"-filter_complex", graph});
  for (std::size_t i = 0; i < files.size(); ++i) cmd.insert(cmd.end(), {"-map", "[m" + std::to_string(i) + "]"});
  cmd.insert(cmd.end(), {"-f", "null", "-"});
  const std::string log = program_log(cmd);
  // Each scanner prints its summary under its own name: "[Parsed_ebur128_3 @ 0x...] Summary:".
  const std::string tag = "[Parsed_ebur128_";
  for (auto at = log.find(tag); at != std::string::npos;) {
    const auto next = log.find(tag, at + 1);
    const std::string block = log.substr(at, next == std::string::npos ? std::string::npos : next - at);
    const std::size_t index = std::strtoul(block.c_str() + tag.size(), nullptr, 10);
    const auto summary = block.find("Summary:");
    // Blocks without a summary are passed over, and a file that gets no summary keeps the defaults
    // of Loudness, which read as silence.
    if (summary != std::string::npos && index < out.size()) {
      // Searching from "Summary:" on skips running values printed earlier in the block.
      out[index].integrated = value_after(block.substr(summary), "I:", -70.0);
      out[index].true_peak = value_after(block.substr(summary), "Peak:", -200.0);
    }
    at = next;
  }
  return out;
}

Loudness measure_loudness(const fs::path& file, double seconds) { return measure_loudness({{file, seconds}}).front(); }

void write_at_loudness(const fs::path& in, const fs::path& out, double target_lufs, const fs::path& tmp,
                       const std::string& caption) {
  const Loudness measured = measure_loudness(in, wav_seconds(in));
  // -70 is also what a missing or infinite reading falls back to, so a failed measurement stops
  // here instead of yielding a huge gain.
  if (measured.integrated <= -70.0) throw std::runtime_error(in.string() + ": silent, no loudness to bring up");
  const double gain = target_lufs - measured.integrated;
  fs::path source = in;
  // Measured at -30 LUFS with a peak of -6, a target of -18 needs 12 dB, which puts the peak at
  // +6, over the -2.5 allowed, so the limiter is used.
  if (measured.true_peak + gain > kTruePeakCeilingDbtp - kLimiterMarginDb) {
    // The limiter takes a linear level: -2.5 dB is about 0.750.
    const double limit = std::pow(10.0, (kTruePeakCeilingDbtp - kLimiterMarginDb) / 20.0);
    source = tmp / "limited.wav";
    // 176400 is four times 44100, which lets the limiter see peaks between the samples. Its
    // automatic levelling is off, as it would undo the chosen gain.
    run_program({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", in.string(), "-af",
                 "volume=" + num(gain) + "dB,aresample=176400,alimiter=limit=" + num(limit) +
                     ":attack=2:release=60:level=false:latency=true,aresample=44100",
                 "-c:a", "pcm_f32le", source.string()});
  }
  std::vector<std::string> cmd = sox_command();
  cmd.push_back(source.string());
  // sox applies format options to the file named after them, so the caption has to come before the
  // output name.
  if (!caption.empty()) cmd.insert(cmd.end(), {"--comment", "CAPTION=" + caption});
  cmd.insert(cmd.end(), {"-r", "44100", out.string()});
  if (source == in) cmd.insert(cmd.end(), {"gain", num(gain)});
  run_program(cmd);
}

}  // namespace tobarin::pack
