/*
 * Reads a media file through a stream decoder whose factory is looked up by name in the media
 * module. Opening creates the stream and fills in the file's details, or leaves an error and no
 * stream. Decoding and seeking then go through that stream, and a recorded error stops decoding
 * until the file is reopened or, for a broken stream, a seek succeeds.
 */
#include "engine/video/media_decoder.hpp"

#include <algorithm>
#include <thread>

#include "engine/audio/media_library.hpp"

namespace engine::video {

MediaDecoder::MediaDecoder(Options options) : options_(options) {}
MediaDecoder::~MediaDecoder() = default;

int threads_for_picture(int width, int height) {
  constexpr long kPixelsPerThread = 640L * 360L;
  const long pixels = static_cast<long>(std::max(width, 1)) * static_cast<long>(std::max(height, 1));
  // Rounds up, so 1280×720 gives exactly 4 and one more row of pixels gives 5.
  const long wanted = (pixels + kPixelsPerThread - 1) / kPixelsPerThread;
  // hardware_concurrency() may return 0; the floor of 1 keeps the clamp's upper bound from falling
  // below its lower one.
  const long cores = std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
  return static_cast<int>(std::clamp(wanted, 1L, std::min(cores, 16L)));
}

MediaError MediaDecoder::open(const std::string& path) {
  stream_.reset();
  info_ = {};
  error_ = {};
  std::string why;
  auto make = reinterpret_cast<NewStreamDecoderFunction>(audio::media_function(kNewStreamDecoderFunction, why));
  // Without the module no file can be read: reported as a missing one.
  if (!make) {
    error_ = {ErrorKind::missing_file, "video file not readable: " + path + " (" + why + ")"};
    return error_;
  }
  stream_.reset(make());
  error_ = stream_->open(path, options_.audio_rate, options_.threads, &threads_for_picture, info_);
  if (error_) {
    stream_.reset();
    info_ = {};
  }
  return error_;
}

MediaDecoder::Output MediaDecoder::next(VideoFrame& video, AudioBlock& audio) {
  if (!stream_) {
    // An error left by a failed open() is kept, so the caller still learns the real reason.
    if (!error_) error_ = {ErrorKind::not_a_video, "no video is open"};
    return Output::error;
  }
  if (error_) return Output::error;
  DecodedPicture picture;
  const Output out = stream_->next(picture, audio, error_);
  if (out == Output::video) {
    video = VideoFrame(std::move(picture.data));
    video.pts = picture.pts;
    video.duration = picture.duration;
    video.number = picture.number;
  }
  return out;
}

bool MediaDecoder::seek(double seconds) {
  if (!stream_ || !stream_->seek(seconds)) return false;
  if (error_.kind == ErrorKind::broken_stream) error_ = {};
  return true;
}

}  // namespace engine::video
