#pragma once
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Media made for the tests with the ffmpeg command, once per test program.
namespace test_media {

namespace fs = std::filesystem;

inline const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("tobarin_video_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// `seconds` of 320x180 test picture at 30 fps (a key frame every 15 pictures) and a 440 Hz
// tone, encoded with `codecs` into `name`.
inline std::string make(const std::string& name, const std::string& codecs, int seconds = 2) {
  const fs::path p = folder() / name;
  if (!fs::exists(p))
    run("ffmpeg -y -f lavfi -i testsrc=size=320x180:rate=30 -f lavfi -i sine=frequency=440:sample_rate=48000 -t " +
        std::to_string(seconds) + " " + codecs + " -shortest '" + p.string() + "'");
  return p.string();
}

// H.264 + AAC, the app's own kind of video.
inline std::string clip() {
  static const std::string path =
      make("clip.mp4", "-c:v libx264 -pix_fmt yuv420p -g 15 -c:a aac -movflags +faststart");
  return path;
}

// The clip with its media data replaced by noise from `from` (a share of the data) on: the
// header is fine, the stream is not.
inline std::string garbled(const std::string& name, double from) {
  const fs::path p = folder() / name;
  if (fs::exists(p)) return p.string();
  std::ifstream in(clip(), std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(in)), {});
  std::mt19937 noise(7);
  for (std::size_t i = 0; i + 8 <= d.size();) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(d[i + k])); };
    const std::uint32_t size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (size < 8) break;
    if (std::string(&d[i + 4], 4) == "mdat")
      for (std::size_t k = i + 8 + static_cast<std::size_t>(from * (size - 8)); k < i + size && k < d.size(); ++k)
        d[k] = static_cast<char>(noise());
    i += size;
  }
  std::ofstream(p, std::ios::binary).write(d.data(), static_cast<std::streamsize>(d.size()));
  return p.string();
}

inline std::string broken() { return garbled("broken.mp4", 0.0); }
inline std::string broken_halfway() { return garbled("broken_halfway.mp4", 0.5); }

inline std::string text_file() {
  static const std::string path = [] {
    const fs::path p = folder() / "notes.mp4";
    std::ofstream(p) << "this is a note, not a video\n";
    return p.string();
  }();
  return path;
}

inline std::string missing() { return (folder() / "no_such_video.mp4").string(); }

}  // namespace test_media
