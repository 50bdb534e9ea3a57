#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/video/video_frame.hpp"

struct SwsContext;

namespace engine::video {

// Converts I420 pictures to ARGB8888 at a drawing size (bilinear scaling), so that the software renderer draws them 1:1. The pixel buffers
// are recycled: a freed picture's buffer serves the next one (no fresh 8 MB allocation and page
// faults for every 1080p picture). One thread drives a scaler; the pictures may go anywhere.
class PictureScaler {
 public:
  PictureScaler();
  ~PictureScaler();
  PictureScaler(const PictureScaler&) = delete;
  PictureScaler& operator=(const PictureScaler&) = delete;

  // The picture at width×height; empty when it cannot be converted.
  ScaledPicture scale(const VideoFrame& frame, int width, int height);

 private:
  struct Pool {
    std::mutex mutex;
    std::vector<std::unique_ptr<std::vector<std::uint32_t>>> free;
  };
  SwsContext* sws_ = nullptr;  // scaling, in YUV
  SwsContext* rgb_ = nullptr;  // YUV to ARGB at the same size
  std::vector<std::uint8_t> yuv_;  // the scaled picture in I420
  std::shared_ptr<Pool> pool_;
};

}  // namespace engine::video
