/*
 * Keeps a picture's accessors usable without data: sizes and pitches read 0 and planes nullptr, as
 * pitches and planes also do for an index outside 0 to 2.
 */
#include "engine/video/video_frame.hpp"

#include "engine/video/frame_data.hpp"

namespace engine::video {

// The special members are defined here because the header only forward-declares FrameData, and
// unique_ptr needs the complete type to delete it.
VideoFrame::VideoFrame() = default;
VideoFrame::VideoFrame(std::unique_ptr<FrameData> data) : data_(std::move(data)) {}
VideoFrame::~VideoFrame() = default;
VideoFrame::VideoFrame(VideoFrame&&) noexcept = default;
VideoFrame& VideoFrame::operator=(VideoFrame&&) noexcept = default;

int VideoFrame::width() const { return data_ ? data_->width() : 0; }
int VideoFrame::height() const { return data_ ? data_->height() : 0; }

const std::uint8_t* VideoFrame::plane(int index) const {
  if (!data_ || index < 0 || index > 2) return nullptr;
  return data_->plane(index);
}

int VideoFrame::pitch(int index) const {
  if (!data_ || index < 0 || index > 2) return 0;
  return data_->pitch(index);
}

}  // namespace engine::video
