#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/video/media_info.hpp"
#include "engine/video/stream_decoder.hpp"
#include "engine/video/video_frame.hpp"

namespace engine::video {

// Decoder threads for pictures of width×height: one per 640×360 of picture (a 1080p stream
// gets nine), at most one per core and sixteen. Small pictures decode on one thread, which
// also shows the first picture soonest; large ones on as many as keep up with real time.
int threads_for_picture(int width, int height);

// Reads one media file with FFmpeg (in the media module) and decodes its first video and
// first audio stream. Not thread-safe: one thread drives it.
class MediaDecoder {
 public:
  struct Options {
    int audio_rate = 48000;  // output rate of the sound; 0 skips the sound
    int threads = 0;         // decoder threads; 0 picks them by picture size (threads_for_picture)
  };

  explicit MediaDecoder(Options options);
  ~MediaDecoder();
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  // Opens the file and its decoders.
  MediaError open(const std::string& path);
  const MediaInfo& info() const { return info_; }

  using Output = StreamDecoder::Output;
  // Decodes until one picture or one block of sound is ready, the file ends or the
  // stream turns out broken (see error()).
  Output next(VideoFrame& video, AudioBlock& audio);
  const MediaError& error() const { return error_; }

  // Moves to the key frame at or before `seconds` and drops what the decoders hold;
  // the caller skips decoded output before its target.
  bool seek(double seconds);

 private:
  std::unique_ptr<StreamDecoder> stream_;
  Options options_;
  MediaInfo info_;
  MediaError error_;
};

}  // namespace engine::video
