#pragma once
#include <string>

namespace engine::video {

struct MediaInfo {
  double duration = 0;    // seconds, 0 when the file does not say
  int width = 0;
  int height = 0;
  double frame_rate = 0;  // pictures per second
  bool has_audio = false;
};

enum class ErrorKind { none, missing_file, not_a_video, broken_stream };

struct MediaError {
  ErrorKind kind = ErrorKind::none;
  std::string message;
  explicit operator bool() const { return kind != ErrorKind::none; }
};

}  // namespace engine::video
