#pragma once
#include <cstdint>

namespace engine::video {

// The decoder's picture behind a VideoFrame (yuv420p); the media module implements it.
class FrameData {
 public:
  FrameData() = default;
  virtual ~FrameData() = default;
  FrameData(const FrameData&) = delete;
  FrameData& operator=(const FrameData&) = delete;

  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual const std::uint8_t* plane(int index) const = 0;  // index 0..2
  virtual int pitch(int index) const = 0;
};

}  // namespace engine::video
