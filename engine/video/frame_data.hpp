#pragma once
// Internal: the FFmpeg picture behind a VideoFrame. Only the decoder and the frame see it.
extern "C" {
#include <libavutil/frame.h>
}

namespace engine::video {

struct FrameData {
  AVFrame* frame = nullptr;  // yuv420p
  explicit FrameData(AVFrame* f) : frame(f) {}
  ~FrameData() { av_frame_free(&frame); }
  FrameData(const FrameData&) = delete;
  FrameData& operator=(const FrameData&) = delete;
};

}  // namespace engine::video
