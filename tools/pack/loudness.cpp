#include "tools/pack/loudness.hpp"

#include <cmath>
#include <cstdlib>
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

std::string num(double v) {
  std::ostringstream s;
  s.precision(3);
  s << std::fixed << v;
  return s.str();
}

// The number after `label` in the summary ffmpeg prints last; `fallback` for "-inf" or none.
double summary_value(const std::string& output, const std::string& label, double fallback) {
  const auto summary = output.rfind("Summary:");
  if (summary == std::string::npos) return fallback;
  const auto at = output.find(label, summary);
  if (at == std::string::npos) return fallback;
  const char* begin = output.c_str() + at + label.size();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  return end == begin || std::isinf(v) ? fallback : v;
}

double input_seconds(const std::string& output) {
  const auto at = output.find("Duration: ");
  if (at == std::string::npos) return 0;
  int h = 0, m = 0;
  double s = 0;
  if (std::sscanf(output.c_str() + at + 10, "%d:%d:%lf", &h, &m, &s) != 3) return 0;
  return h * 3600.0 + m * 60.0 + s;
}

std::string scan(const fs::path& file, int loops) {
  return program_log({"ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-stream_loop", std::to_string(loops),
                             "-i", file.string(), "-af", "ebur128=peak=true", "-f", "null", "-"});
}

}  // namespace

Loudness measure_loudness(const fs::path& file) {
  std::string output = scan(file, 0);
  Loudness l;
  l.seconds = input_seconds(output);
  if (l.seconds > 0 && l.seconds < kMeasureSeconds)
    output = scan(file, static_cast<int>(std::ceil(kMeasureSeconds / l.seconds)) - 1);
  l.integrated = summary_value(output, "I:", -70.0);
  l.true_peak = summary_value(output, "Peak:", -200.0);
  return l;
}

void write_at_loudness(const fs::path& in, const fs::path& out, double target_lufs, const fs::path& tmp,
                       const std::string& caption) {
  const Loudness measured = measure_loudness(in);
  if (measured.integrated <= -70.0) throw std::runtime_error(in.string() + ": silent, no loudness to bring up");
  const double gain = target_lufs - measured.integrated;
  fs::path source = in;
  if (measured.true_peak + gain > kTruePeakCeilingDbtp - kLimiterMarginDb) {
    const double limit = std::pow(10.0, (kTruePeakCeilingDbtp - kLimiterMarginDb) / 20.0);
    source = tmp / "limited.wav";
    run_program({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", in.string(), "-af",
                 "volume=" + num(gain) + "dB,aresample=176400,alimiter=limit=" + num(limit) +
                     ":attack=2:release=60:level=false:latency=true,aresample=44100",
                 "-c:a", "pcm_f32le", source.string()});
  }
  std::vector<std::string> cmd{"sox", source.string()};
  if (!caption.empty()) cmd.insert(cmd.end(), {"--comment", "CAPTION=" + caption});
  cmd.insert(cmd.end(), {"-r", "44100", out.string()});
  if (source == in) cmd.insert(cmd.end(), {"gain", num(gain)});
  run_program(cmd);
}

}  // namespace tobarin::pack
