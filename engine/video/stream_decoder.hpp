#pragma once
// The media module's side of MediaDecoder (no FFmpeg types).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/frame_data.hpp"
#include "engine/video/media_info.hpp"

namespace engine::video {

// Sound decoded from the file: interleaved stereo float at the decoder's output rate.
struct AudioBlock {
  std::vector<float> samples;
  double pts = 0;  // seconds of the first sample
  std::size_t frames() const { return samples.size() / 2; }
};

// One decoded picture with its timing.
struct DecodedPicture {
  std::unique_ptr<FrameData> data;
  double pts = 0;
  double duration = 0;
  std::int64_t number = 0;
};

class StreamDecoder {
 public:
  enum class Output { video, audio, end, error };

  StreamDecoder() = default;
  virtual ~StreamDecoder() = default;
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // Opens the file: `audio_rate` 0 skips the sound; `threads` decoder threads for the picture,
  // 0 asks `threads_for` with the picture's size.
  virtual MediaError open(const std::string& path, int audio_rate, int threads, int (*threads_for)(int, int),
                          MediaInfo& info) = 0;
  // Decodes until one picture or one block of sound is ready, the file ends or the stream
  // turns out broken (`error` set).
  virtual Output next(DecodedPicture& picture, AudioBlock& audio, MediaError& error) = 0;
  virtual bool seek(double seconds) = 0;
};

// The module's factory of stream decoders (never nullptr).
using NewStreamDecoderFunction = StreamDecoder* (*)();
inline constexpr const char* kNewStreamDecoderFunction = "tobarin_media_new_stream_decoder";

}  // namespace engine::video
