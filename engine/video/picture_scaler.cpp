#include "engine/video/picture_scaler.hpp"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace engine::video {

namespace {
constexpr std::size_t kKeptBuffers = 8;
}

PictureScaler::PictureScaler() : pool_(std::make_shared<Pool>()) {}

PictureScaler::~PictureScaler() { sws_freeContext(sws_); }

ScaledPicture PictureScaler::scale(const VideoFrame& frame, int width, int height) {
  if (frame.empty() || width <= 0 || height <= 0 || width > 8192 || height > 8192) return {};
  // ARGB8888 words are B, G, R, A bytes in memory on little-endian machines: FFmpeg's BGRA.
  sws_ = sws_getCachedContext(sws_, frame.width(), frame.height(), AV_PIX_FMT_YUV420P, width, height, AV_PIX_FMT_BGRA,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!sws_) return {};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::unique_ptr<std::vector<std::uint32_t>> buffer;
  {
    std::lock_guard lock(pool_->mutex);
    auto& free = pool_->free;
    auto it = std::find_if(free.begin(), free.end(), [&](const auto& b) { return b->size() == count; });
    if (it != free.end()) {
      buffer = std::move(*it);
      free.erase(it);
    }
  }
  if (!buffer) buffer = std::make_unique<std::vector<std::uint32_t>>(count);
  const std::uint8_t* src[4] = {frame.plane(0), frame.plane(1), frame.plane(2), nullptr};
  const int src_pitch[4] = {frame.pitch(0), frame.pitch(1), frame.pitch(2), 0};
  std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(buffer->data()), nullptr, nullptr, nullptr};
  const int dst_pitch[4] = {width * 4, 0, 0, 0};
  if (sws_scale(sws_, src, src_pitch, 0, frame.height(), dst, dst_pitch) <= 0) return {};
  // The buffer goes back to the pool when the last holder lets go (the pool may be gone by then).
  std::weak_ptr<Pool> home = pool_;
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
