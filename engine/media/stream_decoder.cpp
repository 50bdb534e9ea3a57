// The media module's stream decoder: a media file's first video and first audio stream.
#include <cmath>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/media/av_support.hpp"
#include "engine/video/stream_decoder.hpp"

namespace engine::video {

namespace {

// Packets in a row that fail to decode before the stream counts as broken.
constexpr int kMaxBadPackets = 24;

using media::av_error_text;
using media::quiet_ffmpeg_log;

// Such paths skip the check for a regular file, which only makes sense for local files.
bool looks_like_url(const std::string& path) { return path.find("://") != std::string::npos; }

struct CodecDeleter {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;

// A yuv420p AVFrame, freed with the frame.
class AvFrameData final : public FrameData {
 public:
  // Takes ownership of the frame, which must not be null because the accessors read it directly.
  explicit AvFrameData(AVFrame* frame) : frame_(frame) {}
  ~AvFrameData() override { av_frame_free(&frame_); }
  int width() const override { return frame_->width; }
  int height() const override { return frame_->height; }
  const std::uint8_t* plane(int index) const override {
    return index >= 0 && index <= 2 ? frame_->data[index] : nullptr;
  }
  // Bytes from one row to the next. This can exceed the plane's width because of alignment, so
  // rows must be stepped by it.
  int pitch(int index) const override { return index >= 0 && index <= 2 ? frame_->linesize[index] : 0; }

 private:
  AVFrame* frame_;
};

// What one open file holds.
struct Streams {
  AVFormatContext* format = nullptr;
  CodecPtr video;
  CodecPtr audio;
  int video_index = -1;
  int audio_index = -1;
  AVRational video_tb{1, 1};
  AVRational audio_tb{1, 1};
  // The point, in microseconds of container time, that counts as second 0. open prefers the video
  // stream's start; seconds subtracts this value and seek adds it back.
  std::int64_t origin_us = 0;  // container start time
  SwsContext* sws = nullptr;
  SwrContext* swr = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  // Set while packet holds data its decoder has not accepted yet, so next sends it again instead
  // of reading over it.
  bool packet_pending = false;
  bool input_done = false;
  bool video_done = false;
  bool audio_done = false;
  // Shared by send and receive errors, and cleared by a decoded picture or a seek.
  int bad_packets = 0;
  double next_video_pts = 0;
  double next_audio_pts = 0;
  double frame_duration = 1.0 / 30;
  double frame_rate = 30;

  Streams() = default;
  Streams(const Streams&) = delete;
  Streams& operator=(const Streams&) = delete;
  // Null members are accepted by these calls, so open can drop a half-filled Streams at any step.
  ~Streams() {
    sws_freeContext(sws);
    swr_free(&swr);
    av_packet_free(&packet);
    av_frame_free(&frame);
    video.reset();
    audio.reset();
    avformat_close_input(&format);
  }

  // For example, ts 90000 with a 1/45000 time base is 2.0 s; with an origin of 500000 the result
  // is 1.5 s.
  double seconds(std::int64_t ts, AVRational tb) const {
    return static_cast<double>(ts) * av_q2d(tb) - static_cast<double>(origin_us) / AV_TIME_BASE;
  }
};

// Returns null with the reason in why. The caller decides whether that is fatal: it is for video,
// not for audio.
CodecPtr open_codec(AVFormatContext* format, int index, int threads, std::string& why) {
  const AVCodecParameters* par = format->streams[index]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(par->codec_id);
  if (!codec) {
    why = std::string("no decoder for ") + avcodec_get_name(par->codec_id);
    return nullptr;
  }
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), par) < 0) {
    why = "cannot set up the decoder";
    return nullptr;
  }
  // The thread settings only take effect when made before avcodec_open2. Frame threading holds
  // pictures back, which is one reason next has to drain the decoder at the end.
  ctx->thread_count = threads;
  ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  ctx->pkt_timebase = format->streams[index]->time_base;
  if (int r = avcodec_open2(ctx.get(), codec, nullptr); r < 0) {
    why = "cannot open the decoder: " + av_error_text(r);
    return nullptr;
  }
  return ctx;
}

// The decoded picture as yuv420p, converted when the stream uses another layout.
AVFrame* to_i420(AVFrame* decoded, SwsContext*& sws);

class FfmpegStreamDecoder final : public StreamDecoder {
 public:
  MediaError open(const std::string& path, int audio_rate, int threads, int (*threads_for)(int, int),
                  MediaInfo& info) override;
  Output next(DecodedPicture& picture, AudioBlock& audio, MediaError& error) override;
  bool seek(double seconds) override;

 private:
  // Never null, so next and seek can be called before open and need only check the format pointer.
  std::unique_ptr<Streams> streams_ = std::make_unique<Streams>();
  int audio_rate_ = 0;
};

// Opens the container, then the video decoder, then sound if audio_rate is above 0. A missing or
// unusable picture stream fails the call, while a sound problem only leaves has_audio false.
// Calling it again drops the previous file first.
MediaError FfmpegStreamDecoder::open(const std::string& path, int audio_rate, int threads_wanted,
                                     int (*threads_for)(int, int), MediaInfo& info) {
  quiet_ffmpeg_log();
  streams_ = std::make_unique<Streams>();
  audio_rate_ = audio_rate;
  info = {};
  MediaError error;
  // Replacing the streams closes everything opened so far. The format is null again, so a later
  // next reports that no video is open and seek returns false.
  auto fail = [&](ErrorKind kind, std::string message) {
    error = {kind, std::move(message)};
    streams_ = std::make_unique<Streams>();
    return error;
  };

  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing.
  if (!looks_like_url(path) && !std::filesystem::is_regular_file(path, ec))
    return fail(ErrorKind::missing_file, "video file not found: " + path);

  Streams& m = *streams_;
  if (int r = avformat_open_input(&m.format, path.c_str(), nullptr, nullptr); r < 0) {
    if (r == AVERROR(ENOENT)) return fail(ErrorKind::missing_file, "video file not found: " + path);
    return fail(ErrorKind::not_a_video, "not a playable video: " + path + " (" + av_error_text(r) + ")");
  }
  if (int r = avformat_find_stream_info(m.format, nullptr); r < 0)
    return fail(ErrorKind::not_a_video, "not a playable video: " + path + " (" + av_error_text(r) + ")");

  m.video_index = av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (m.video_index < 0) return fail(ErrorKind::not_a_video, "not a playable video: " + path + " (no picture stream)");
  const AVStream* vs = m.format->streams[m.video_index];
  if (vs->codecpar->width <= 0 || vs->codecpar->height <= 0)
    return fail(ErrorKind::not_a_video, "not a playable video: " + path + " (picture has no size)");

  std::string why;
  // A positive request wins. Otherwise threads_for picks the count from the picture size, so it
  // must be callable in that case.
  const int threads =
      threads_wanted > 0 ? threads_wanted : threads_for(vs->codecpar->width, vs->codecpar->height);
  m.video = open_codec(m.format, m.video_index, threads, why);
  if (!m.video) return fail(ErrorKind::not_a_video, "not a playable video: " + path + " (" + why + ")");
  m.video_tb = vs->time_base;

  if (audio_rate_ > 0) {
    // Passing the video index makes FFmpeg prefer sound that belongs to the same program as the
    // picture.
    m.audio_index = av_find_best_stream(m.format, AVMEDIA_TYPE_AUDIO, -1, m.video_index, nullptr, 0);
    if (m.audio_index >= 0) {
      m.audio = open_codec(m.format, m.audio_index, 1, why);
      if (m.audio) {
        AVChannelLayout in_layout{};
        if (m.audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m.audio->ch_layout.nb_channels == 0)
          av_channel_layout_default(&in_layout, m.audio->ch_layout.nb_channels > 0 ? m.audio->ch_layout.nb_channels : 2);
        else
          av_channel_layout_copy(&in_layout, &m.audio->ch_layout);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&m.swr, &stereo, AV_SAMPLE_FMT_FLT, audio_rate_, &in_layout,
                                m.audio->sample_fmt, m.audio->sample_rate, 0, nullptr) < 0 ||
            swr_init(m.swr) < 0) {
          // Sound is dropped when its resampler cannot be set up. Elsewhere a non-null audio
          // decoder therefore means that swr is ready too.
          swr_free(&m.swr);
          m.audio.reset();
        }
        av_channel_layout_uninit(&in_layout);
      }
      if (m.audio) m.audio_tb = m.format->streams[m.audio_index]->time_base;
      else m.audio_index = -1;
    }
  }

  // Time 0 is the first picture; sound before it is skipped.
  m.origin_us = m.format->start_time != AV_NOPTS_VALUE ? m.format->start_time : 0;
  // Overrides the container's start. If the picture starts at 0.5 s the origin is 500000, and
  // sound stamped 0.2 s gets a pts of -0.3.
  if (vs->start_time != AV_NOPTS_VALUE) m.origin_us = av_rescale_q(vs->start_time, vs->time_base, AV_TIME_BASE_Q);
  AVRational rate = av_guess_frame_rate(m.format, const_cast<AVStream*>(vs), nullptr);
  // An unknown rate comes back as zero, which would make the frame duration infinite; the default
  // of 30 stays then.
  if (rate.num > 0 && rate.den > 0) m.frame_rate = av_q2d(rate);
  m.frame_duration = 1.0 / m.frame_rate;

  info.width = vs->codecpar->width;
  info.height = vs->codecpar->height;
  info.frame_rate = m.frame_rate;
  info.has_audio = m.audio != nullptr;
  // The container's duration is preferred, then the video stream's. With neither, info keeps its
  // default.
  if (m.format->duration != AV_NOPTS_VALUE && m.format->duration > 0)
    info.duration = static_cast<double>(m.format->duration) / AV_TIME_BASE;
  else if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0)
    info.duration = static_cast<double>(vs->duration) * av_q2d(vs->time_base);

  m.packet = av_packet_alloc();
  m.frame = av_frame_alloc();
  if (!m.packet || !m.frame) return fail(ErrorKind::not_a_video, "out of memory opening " + path);
  return error;
}

// Returns a new frame that the caller owns, or null on failure. The source frame is left empty on
// success.
AVFrame* to_i420(AVFrame* decoded, SwsContext*& sws) {
  if (decoded->format == AV_PIX_FMT_YUV420P || decoded->format == AV_PIX_FMT_YUVJ420P) {
    AVFrame* out = av_frame_alloc();
    // Moves the buffer references without copying pixels. YUVJ420P takes this path too because its
    // planes are laid out the same way.
    if (out) av_frame_move_ref(out, decoded);
    return out;
  }
  // Reuses the context while size and format match, and otherwise frees it and makes a new one.
  // The result must therefore replace sws, and a size change in mid-stream needs no other
  // handling.
  sws = sws_getCachedContext(sws, decoded->width, decoded->height, static_cast<AVPixelFormat>(decoded->format),
                             decoded->width, decoded->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                             nullptr);
  if (!sws) return nullptr;
  AVFrame* out = av_frame_alloc();
  if (!out) return nullptr;
  out->format = AV_PIX_FMT_YUV420P;
  out->width = decoded->width;
  out->height = decoded->height;
  if (av_frame_get_buffer(out, 0) < 0 ||
      sws_scale(sws, decoded->data, decoded->linesize, 0, decoded->height, out->data, out->linesize) <= 0) {
    av_frame_free(&out);
    return nullptr;
  }
  av_frame_unref(decoded);
  return out;
}

// Each call returns one picture, one sound block, the end or an error. It asks the video decoder
// for output first, then the audio decoder, and feeds a packet only when neither has any, so no
// more of the file is read than needed.
StreamDecoder::Output FfmpegStreamDecoder::next(DecodedPicture& video, AudioBlock& audio, MediaError& error) {
  Streams& m = *streams_;
  if (!m.format) {
    if (!error) error = {ErrorKind::not_a_video, "no video is open"};
    return Output::error;
  }
  // An error passed back in is returned unchanged, so a caller that keeps the same object stays in
  // the error state.
  if (error) return Output::error;
  auto broken = [&](std::string why) {
    error = {ErrorKind::broken_stream, "broken video stream: " + why};
    return Output::error;
  };

  for (;;) {
    if (!m.video_done) {
      int r = avcodec_receive_frame(m.video.get(), m.frame);
      if (r == 0) {
        // Starts the count over, so the limit applies to failures in a row and not to the whole
        // file.
        m.bad_packets = 0;
        std::int64_t ts = m.frame->best_effort_timestamp;
        // A picture without a timestamp takes the time predicted from the one before it, or from
        // the last seek.
        double pts = ts != AV_NOPTS_VALUE ? m.seconds(ts, m.video_tb) : m.next_video_pts;
        m.next_video_pts = pts + m.frame_duration;
        AVFrame* picture = to_i420(m.frame, m.sws);
        av_frame_unref(m.frame);
        if (!picture) return broken("cannot convert a picture");
        video.data = std::make_unique<AvFrameData>(picture);
        video.pts = pts;
        video.duration = m.frame_duration;
        // The number comes from time instead of a counter, so it stays right after a seek. At 25
        // frames per second, pts 2.0 rounds to index 50 and gives number 51; times before 0 give
        // 1.
        std::int64_t index = std::llround(pts * m.frame_rate);
        video.number = index < 0 ? 1 : index + 1;
        return Output::video;
      }
      if (r == AVERROR_EOF) m.video_done = true;
      else if (r != AVERROR(EAGAIN) && ++m.bad_packets > kMaxBadPackets) return broken(av_error_text(r));
    }
    if (m.audio && !m.audio_done) {
      int r = avcodec_receive_frame(m.audio.get(), m.frame);
      if (r == 0 || r == AVERROR_EOF) {
        // At the end of the sound a null input makes the resampler give up its tail. audio_done is
        // set at once, so this happens a single time.
        const bool flush = r == AVERROR_EOF;
        if (flush) m.audio_done = true;
        const int in_samples = flush ? 0 : m.frame->nb_samples;
        // An upper bound in stereo frames. The samples are sized for it, two floats per frame, and
        // trimmed below to what was produced.
        const int capacity = swr_get_out_samples(m.swr, in_samples);
        double pts = m.next_audio_pts;
        if (!flush && m.frame->best_effort_timestamp != AV_NOPTS_VALUE)
          pts = m.seconds(m.frame->best_effort_timestamp, m.audio_tb);
        int produced = 0;
        if (capacity > 0) {
          audio.samples.resize(static_cast<std::size_t>(capacity) * 2);
          auto* out = reinterpret_cast<std::uint8_t*>(audio.samples.data());
          produced = swr_convert(m.swr, &out, capacity,
                                 flush ? nullptr : const_cast<const std::uint8_t**>(m.frame->extended_data),
                                 in_samples);
        }
        av_frame_unref(m.frame);
        if (produced > 0) {
          audio.samples.resize(static_cast<std::size_t>(produced) * 2);
          audio.pts = pts;
          // Predicts the time of the next block in case it has no timestamp: 480 frames at 48000
          // Hz add 0.01 s.
          m.next_audio_pts = pts + static_cast<double>(produced) / audio_rate_;
          return Output::audio;
        }
      } else if (r != AVERROR(EAGAIN)) {
        m.audio_done = true;  // a broken sound track does not stop the picture
      }
    }
    if (m.input_done) {
      // With no input left the loop only drains, and it ends when both decoders have, so late
      // sound is not cut off by the last picture.
      if (m.video_done && (!m.audio || m.audio_done)) return Output::end;
      continue;
    }

    if (!m.packet_pending) {
      int r = av_read_frame(m.format, m.packet);
      if (r == AVERROR_EOF) {
        m.input_done = true;
        // Null packets switch both decoders to draining; without them they would keep asking for
        // input and the loop would not finish.
        avcodec_send_packet(m.video.get(), nullptr);
        if (m.audio) avcodec_send_packet(m.audio.get(), nullptr);
        continue;
      }
      // Unlike a packet that fails to decode, a read error is not tolerated and ends the stream at
      // once.
      if (r < 0) return broken(av_error_text(r));
      m.packet_pending = true;
    }
    AVCodecContext* target = nullptr;
    if (m.packet->stream_index == m.video_index) target = m.video.get();
    else if (m.audio && m.packet->stream_index == m.audio_index) target = m.audio.get();
    // Packets of other streams have no target and are simply released below.
    if (target) {
      int r = avcodec_send_packet(target, m.packet);
      if (r == AVERROR(EAGAIN)) continue;  // take output first, then send again
      // Up to 24 failures in a row are skipped and the 25th breaks the stream. Rejected sound
      // packets are dropped without counting.
      if (r < 0 && target == m.video.get() && ++m.bad_packets > kMaxBadPackets) {
        av_packet_unref(m.packet);
        m.packet_pending = false;
        return broken(av_error_text(r));
      }
    }
    av_packet_unref(m.packet);
    m.packet_pending = false;
  }
}

// Moves to a key frame at or before the requested time, so the first pictures from next can be
// earlier than asked. They are not filtered out here.
bool FfmpegStreamDecoder::seek(double seconds) {
  Streams& m = *streams_;
  if (!m.format) return false;
  // Stream -1 means the target is in microseconds of container time: 2.0 s with an origin of
  // 500000 gives 2500000. If that position cannot be reached, the second call tries the start.
  const auto target = static_cast<std::int64_t>(seconds * AV_TIME_BASE) + m.origin_us;
  if (av_seek_frame(m.format, -1, target, AVSEEK_FLAG_BACKWARD) < 0 &&
      av_seek_frame(m.format, -1, m.origin_us, AVSEEK_FLAG_BACKWARD) < 0)
    return false;
  // Discards frames from the old position and ends draining, so decoding can resume even after the
  // end was reached.
  avcodec_flush_buffers(m.video.get());
  if (m.audio) {
    avcodec_flush_buffers(m.audio.get());
    // Initialising again clears the samples still buffered from the old position, which would
    // otherwise be heard at the new one.
    swr_init(m.swr);
  }
  av_packet_unref(m.packet);
  m.packet_pending = false;
  m.input_done = false;
  m.video_done = false;
  m.audio_done = false;
  m.bad_packets = 0;
  // Starting guesses for streams without timestamps; a real timestamp replaces them.
  m.next_video_pts = seconds;
  m.next_audio_pts = seconds;
  return true;
}

}  // namespace
}  // namespace engine::video

// The caller owns the returned decoder. It has no file yet, so open must come before next or seek
// can succeed.
extern "C" __attribute__((visibility("default"))) engine::video::StreamDecoder* tobarin_media_new_stream_decoder() {
  return new engine::video::FfmpegStreamDecoder();
}
