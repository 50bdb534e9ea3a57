#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/render/image_decode.hpp"

namespace engine::render::detail {

// Whether every pixel of ARGB8888 pixels has full alpha.
bool all_opaque(const ArgbPixels& pixels);
// Whether every pixel has the same value as the first.
bool one_colour(const ArgbPixels& pixels);

// One picture being decoded ahead of need. Whoever needs the pixels first takes them: the
// caller decodes it on its own thread if no worker has begun, else waits for the worker.
class DecodeJob {
 public:
  explicit DecodeJob(std::shared_ptr<const std::vector<unsigned char>> bytes) : bytes_(std::move(bytes)) {}

  // The decoded pixels (moved out; call once) and whether every one is opaque. False when the
  // bytes are not a picture.
  bool take(ArgbPixels& pixels, bool& opaque);
  // Whether a worker has finished it (take() will not wait).
  bool done() const;

 private:
  friend class DecodePool;
  enum class State { queued, running, done };
  // Decodes it here unless somebody already began; true when this call did the work.
  bool run();

  std::shared_ptr<const std::vector<unsigned char>> bytes_;
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  State state_ = State::queued;
  bool ok_ = false;
  bool opaque_ = false;
  ArgbPixels pixels_;
};

// Worker threads decoding pictures in the order they were asked for.
std::shared_ptr<DecodeJob> decode_in_background(std::shared_ptr<const std::vector<unsigned char>> bytes);

}  // namespace engine::render::detail
