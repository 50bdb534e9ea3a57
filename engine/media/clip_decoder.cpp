// The media module's sound decoder: an encoded file in memory to stereo float at the mixer's rate.
#include <algorithm>
#include <cstdint>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "engine/audio/clip.hpp"
#include "engine/audio/clip_decoding.hpp"
#include "engine/media/av_support.hpp"

namespace engine::audio {
namespace {

constexpr int kIoBufferSize = 4096;

using media::av_error_text;

// Serves the encoded bytes to libavformat.
struct MemoryReader {
  // Borrowed, not copied, so the bytes must stay valid until the Decode reading them is destroyed.
  const unsigned char* data;
  std::size_t size;
  std::size_t pos = 0;

  // Copies what is left, up to buf_size, and moves on. With 10000 bytes and requests of 4096 it
  // returns 4096, 4096, 1808 and then AVERROR_EOF, the value libavformat expects at the end
  // instead of 0.
  static int read(void* opaque, std::uint8_t* buf, int buf_size) {
    auto* self = static_cast<MemoryReader*>(opaque);
    const std::size_t left = self->size - self->pos;
    if (left == 0) return AVERROR_EOF;
    const std::size_t n = std::min(left, static_cast<std::size_t>(buf_size));
    std::memcpy(buf, self->data + self->pos, n);
    self->pos += n;
    return static_cast<int>(n);
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<MemoryReader*>(opaque);
    const auto size = static_cast<std::int64_t>(self->size);
    // This request asks for the total length and must not move the position.
    if (whence & AVSEEK_SIZE) return size;
    std::int64_t target = 0;
    // AVSEEK_FORCE is a flag mixed into whence, so it is masked off before comparing.
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: target = offset; break;
      case SEEK_CUR: target = static_cast<std::int64_t>(self->pos) + offset; break;
      case SEEK_END: target = size + offset; break;
      default: return -1;
    }
    // The end itself is a valid target, where the next read reports the end of file. Refusing
    // anything beyond it keeps pos at or below size, so the unsigned subtraction in read cannot
    // wrap.
    if (target < 0 || target > size) return -1;
    self->pos = static_cast<std::size_t>(target);
    return target;
  }
};

// Owns every FFmpeg object of one decode.
class Decode {
 public:
  // The free calls accept null, so this also cleans up after a run that stopped halfway. The
  // format goes before io_ because it reads through it, and with custom IO closing the format
  // leaves io_ to us.
  ~Decode() {
    swr_free(&swr_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_) {
      // Freed through the context because libavformat may have replaced the buffer that run
      // allocated.
      av_freep(&io_->buffer);
      avio_context_free(&io_);
    }
  }

  // The text spoken in the file (its "CAPTION" tag), "" when it has none.
  const std::string& caption() const { return caption_; }

  // Opens the file, decodes its best audio stream and appends interleaved samples to out. It is
  // meant for one call per object, since it fills the members without freeing earlier ones. On
  // failure error holds the reason and out may already contain part of the sound.
  bool run(MemoryReader& reader, std::vector<float>& out, std::string& error) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer) return fail(error, "out of memory");
    io_ = avio_alloc_context(buffer, kIoBufferSize, 0, &reader, &MemoryReader::read, nullptr, &MemoryReader::seek);
    if (!io_) {
      // A failed avio_alloc_context has not taken the buffer, so it is still ours to free.
      av_free(buffer);
      return fail(error, "out of memory");
    }
    format_ = avformat_alloc_context();
    if (!format_) return fail(error, "out of memory");
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure this call frees the format and sets the pointer to null, so the destructor does
    // not free it again.
    if (int rc = avformat_open_input(&format_, nullptr, nullptr, nullptr); rc < 0)
      return fail(error, "not a sound file (" + av_error_text(rc) + ")");
    if (int rc = avformat_find_stream_info(format_, nullptr); rc < 0)
      return fail(error, "unreadable stream info (" + av_error_text(rc) + ")");
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return fail(error, "no audio stream");
    // The stream's own tag wins; the container's tag is used only when that one is missing or
    // empty.
    caption_ = read_tag(format_->streams[stream_]->metadata, kCaptionTag);
    if (caption_.empty()) caption_ = read_tag(format_->metadata, kCaptionTag);
    codec_ = avcodec_alloc_context3(codec);
    if (!codec_) return fail(error, "out of memory");
    if (int rc = avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar); rc < 0)
      return fail(error, av_error_text(rc));
    if (int rc = avcodec_open2(codec_, codec, nullptr); rc < 0)
      return fail(error, "cannot open the decoder (" + av_error_text(rc) + ")");
    if (!open_resampler(error)) return false;
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) return fail(error, "out of memory");

    while (true) {
      int rc = av_read_frame(format_, packet_);
      if (rc == AVERROR_EOF) break;
      if (rc < 0) return fail(error, "read error (" + av_error_text(rc) + ")");
      if (packet_->stream_index == stream_) {
        rc = avcodec_send_packet(codec_, packet_);
        // The decoder keeps its own reference to the data, so the packet is released here, before
        // any error return.
        av_packet_unref(packet_);
        if (rc < 0 && rc != AVERROR(EAGAIN)) return fail(error, "decode error (" + av_error_text(rc) + ")");
        if (!receive_frames(out, error)) return false;
      } else {
        av_packet_unref(packet_);
      }
    }
    // A null packet tells the decoder to hand out the frames it still holds. Only then can the
    // resampler be drained, and the length is fitted last because it needs the full sample count.
    avcodec_send_packet(codec_, nullptr);
    if (!receive_frames(out, error)) return false;
    if (!convert(nullptr, 0, out, error)) return false;
    fit_to_stream_duration(out);
    return true;
  }

 private:
  static std::string read_tag(const AVDictionary* tags, const char* key) {
    const AVDictionaryEntry* entry = av_dict_get(tags, key, nullptr, 0);
    return entry && entry->value ? entry->value : "";
  }

  static bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
  }

  // The container's duration says where the sound ends: Vorbis decoding can hand out
  // the padding of the last page, or drop a block at the start. Trims, or pads a few
  // milliseconds of silence, so the clip length is the file's stated length.
  void fit_to_stream_duration(std::vector<float>& out) const {
    const AVStream* st = format_->streams[stream_];
    if (st->duration == AV_NOPTS_VALUE || st->duration <= 0) return;
    // Rescales from stream ticks to output frames: 96000 ticks of 1/48000 s are 2 s, or 2 *
    // kSampleRate frames.
    const std::int64_t frames = av_rescale_q(st->duration, st->time_base, AVRational{1, kSampleRate});
    if (frames <= 0) return;
    const auto wanted = static_cast<std::size_t>(frames) * kChannels;
    // This is 50 ms of samples. Output that is too long is cut by any amount, but a gap is filled
    // only up to this limit: 30 ms missing is padded, 200 ms is left as it is. Empty output stays
    // empty.
    constexpr std::size_t kMaxPad = kSampleRate / 20 * kChannels;
    if (out.size() > wanted || (!out.empty() && out.size() + kMaxPad >= wanted)) out.resize(wanted, 0.0f);
  }

  bool open_resampler(std::string& error) {
    AVChannelLayout in_layout{};
    // Some streams give only a channel count, or none. The resampler needs a real layout, so the
    // default one for that count is used, with at least one channel.
    if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec_->ch_layout.nb_channels <= 0) {
      av_channel_layout_default(&in_layout, std::max(1, codec_->ch_layout.nb_channels));
    } else {
      av_channel_layout_copy(&in_layout, &codec_->ch_layout);
    }
    AVChannelLayout out_layout{};
    av_channel_layout_default(&out_layout, kChannels);
    int rc = swr_alloc_set_opts2(&swr_, &out_layout, AV_SAMPLE_FMT_FLT, kSampleRate, &in_layout,
                                 codec_->sample_fmt, codec_->sample_rate, 0, nullptr);
    // Must be read before the layout is uninitialised, which resets its channel count.
    const bool mono = in_layout.nb_channels == 1;
    av_channel_layout_uninit(&in_layout);
    av_channel_layout_uninit(&out_layout);
    if (rc < 0 || !swr_) return fail(error, "cannot set up the resampler (" + av_error_text(rc) + ")");
    if (mono) {
      // Mono plays at full level on both sides (the default would lower it by 3 dB).
      const double both[2] = {1.0, 1.0};
      // The matrix has one row per output channel and one column for the single input. It has to
      // be set between allocating the resampler and swr_init.
      swr_set_matrix(swr_, both, 1);
    }
    if (rc = swr_init(swr_); rc < 0) return fail(error, "cannot set up the resampler (" + av_error_text(rc) + ")");
    return true;
  }

  // Converts frames until the decoder wants another packet (EAGAIN) or is fully drained (EOF);
  // both count as success.
  bool receive_frames(std::vector<float>& out, std::string& error) {
    while (true) {
      int rc = avcodec_receive_frame(codec_, frame_);
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) return fail(error, "decode error (" + av_error_text(rc) + ")");
      const bool ok = convert(const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples, out, error);
      // Released before the result is checked, so a failed conversion does not keep the frame's
      // buffers.
      av_frame_unref(frame_);
      if (!ok) return false;
    }
  }

  // Appends the resampled frames (input null: drains the resampler).
  bool convert(const std::uint8_t** in, int in_frames, std::vector<float>& out, std::string& error) {
    while (true) {
      // An upper bound that includes samples held inside the resampler. The vector grows to it and
      // is then cut to what was written: with room 1200 and got 1115, it gains 2400 floats and
      // keeps 2230.
      const int room = swr_get_out_samples(swr_, in_frames);
      if (room <= 0) return true;
      const std::size_t old = out.size();
      out.resize(old + static_cast<std::size_t>(room) * kChannels);
      auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + old);
      const int got = swr_convert(swr_, &dst, room, in, in_frames);
      if (got < 0) {
        out.resize(old);
        return fail(error, "resample error (" + av_error_text(got) + ")");
      }
      out.resize(old + static_cast<std::size_t>(got) * kChannels);
      // One pass is enough for real input, as room covers all of it. Draining repeats until
      // nothing more comes out.
      if (in || got == 0) return true;
    }
  }

  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwrContext* swr_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  int stream_ = -1;
  std::string caption_;
};

}  // namespace
}  // namespace engine::audio

// C linkage keeps the exported name unmangled, so it can be looked up in the built library.
// Samples and error are written straight into out; the caption is set only on success.
extern "C" __attribute__((visibility("default"))) bool tobarin_media_decode_clip(const unsigned char* data,
                                                                                std::size_t size,
                                                                                engine::audio::DecodedClip* out) {
  using namespace engine::audio;
  engine::media::quiet_ffmpeg_log();
  MemoryReader reader{data, size};
  Decode decode;
  if (!decode.run(reader, out->samples, out->error)) return false;
  out->caption = decode.caption();
  return true;
}
