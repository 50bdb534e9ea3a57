/*
 * Turns a decoded picture into 32-bit pixels in two swscale passes: a bilinear resize into a
 * scratch YUV buffer, then a colour conversion at the final size. Both contexts and the scratch
 * buffer persist between calls, so pictures of a steady size reuse them. The pixel buffers come
 * from a small pool shared with the pictures handed out, which return them when released.
 */
#include "engine/video/picture_scaler.hpp"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace engine::video {

namespace {
// Caps the idle buffers only, not those in use; eight of 1920×1080 hold about 66 MB.
constexpr std::size_t kKeptBuffers = 8;
}

PictureScaler::PictureScaler() : pool_(std::make_shared<Pool>()) {}

PictureScaler::~PictureScaler() {
  sws_freeContext(sws_);
  sws_freeContext(rgb_);
}

ScaledPicture PictureScaler::scale(const VideoFrame& frame, int width, int height) {
  if (frame.empty() || width <= 0 || height <= 0 || width > 8192 || height > 8192) return {};
  // Scaled in YUV (three eighths of the bytes of ARGB), then converted at the same size:
  // FFmpeg has vector code for both steps but not for scaled RGB output (twice as slow).
  sws_ = sws_getCachedContext(sws_, frame.width(), frame.height(), AV_PIX_FMT_YUV420P, width, height,
                              AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!sws_) return {};
  // Chroma planes are half size rounded up, so odd sizes keep their last column and row: 5×3 gives
  // 3×2 chroma, and 15 + 2 × 6 = 27 bytes in all.
  const int cw = (width + 1) / 2, ch = (height + 1) / 2;
  yuv_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) +
              2 * static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
  std::uint8_t* planes[4] = {yuv_.data(), yuv_.data() + static_cast<std::ptrdiff_t>(width) * height, nullptr, nullptr};
  planes[2] = planes[1] + static_cast<std::ptrdiff_t>(cw) * ch;
  const int pitches[4] = {width, cw, cw, 0};
  const std::uint8_t* src[4] = {frame.plane(0), frame.plane(1), frame.plane(2), nullptr};
  const int src_pitch[4] = {frame.pitch(0), frame.pitch(1), frame.pitch(2), 0};
  if (sws_scale(sws_, src, src_pitch, 0, frame.height(), planes, pitches) <= 0) return {};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::unique_ptr<std::vector<std::uint32_t>> buffer;
  {
    std::lock_guard lock(pool_->mutex);
    auto& free = pool_->free;
    // Only an exact pixel count matches, so a reused buffer needs no resizing.
    auto it = std::find_if(free.begin(), free.end(), [&](const auto& b) { return b->size() == count; });
    if (it != free.end()) {
      buffer = std::move(*it);
      free.erase(it);
    }
  }
  if (!buffer) buffer = std::make_unique<std::vector<std::uint32_t>>(count);
  // Point sampling is enough because the size does not change here. BGRA byte order reads as
  // 0xAARRGGBB in a little-endian 32-bit word.
  rgb_ = sws_getCachedContext(rgb_, width, height, AV_PIX_FMT_YUV420P, width, height, AV_PIX_FMT_BGRA, SWS_POINT,
                              nullptr, nullptr, nullptr);
  if (!rgb_) return {};
  const std::uint8_t* yuv[4] = {planes[0], planes[1], planes[2], nullptr};
  std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(buffer->data()), nullptr, nullptr, nullptr};
  const int dst_pitch[4] = {width * 4, 0, 0, 0};
  if (sws_scale(rgb_, yuv, pitches, 0, height, dst, dst_pitch) <= 0) return {};
  // The buffer goes back to the pool when the last holder lets go (the pool may be gone by then).
  std::weak_ptr<Pool> home = pool_;
  // The deleter runs on whichever thread drops the last reference, hence the lock. It holds the
  // pool weakly, so pictures that outlive the scaler do not keep idle buffers alive, and their own
  // are simply deleted.
  std::shared_ptr<const std::vector<std::uint32_t>> pixels(buffer.release(), [home](const std::vector<std::uint32_t>* p) {
    auto* owned = const_cast<std::vector<std::uint32_t>*>(p);
    if (auto pool = home.lock()) {
      std::lock_guard lock(pool->mutex);
      if (pool->free.size() < kKeptBuffers) {
        pool->free.emplace_back(owned);
        return;
      }
    }
    delete owned;
  });
  return {width, height, std::move(pixels)};
}

}  // namespace engine::video
