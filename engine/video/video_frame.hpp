#pragma once
#include <cstdint>
#include <memory>

namespace engine::video {

class FrameData;

// One decoded picture in planar YUV 4:2:0 (I420): plane 0 is Y at full size, planes 1 and 2
// are U and V at half width and height (rounded up). Cheap to move; the planes stay valid
// for the frame's lifetime.
class VideoFrame {
 public:
  VideoFrame();
  explicit VideoFrame(std::unique_ptr<FrameData> data);
  ~VideoFrame();
  VideoFrame(VideoFrame&&) noexcept;
  VideoFrame& operator=(VideoFrame&&) noexcept;

  bool empty() const { return !data_; }
  int width() const;
  int height() const;
  const std::uint8_t* plane(int index) const;
  int pitch(int index) const;

  double pts = 0;           // presentation time in seconds from the start of the file
  double duration = 0;      // seconds this picture stays on screen
  std::int64_t number = 0;  // position in the stream, 1 for the first picture
  std::uint64_t serial = 0; // seek generation the frame belongs to

  FrameData* data() const { return data_.get(); }

 private:
  std::unique_ptr<FrameData> data_;
};

}  // namespace engine::video
