#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// Every clip and stream is mixed as interleaved stereo float at this rate.
inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;

// Decoded sound data: interleaved stereo float at kSampleRate.
class Clip {
 public:
  Clip(std::string name, std::vector<float> interleaved_stereo);

  // The clip's own name (the file name without folder and extension).
  const std::string& name() const { return name_; }
  // The asset path it was loaded from ("" for clips made in code).
  const std::string& path() const { return path_; }
  void set_path(std::string path) { path_ = std::move(path); }
  // The words spoken in the clip ("" for clips without them).
  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }

  // Length in sample frames (one frame = one sample per channel).
  std::size_t samples() const { return samples_.size() / kChannels; }
  // Length in seconds.
  double length() const { return static_cast<double>(samples()) / kSampleRate; }
  int frequency() const { return kSampleRate; }
  int channels() const { return kChannels; }
  const float* data() const { return samples_.data(); }

 private:
  std::string name_;
  std::string path_;
  std::string caption_;
  std::vector<float> samples_;
};

// The clip name of an asset path: "Sound/BtnSnd.ogg" -> "BtnSnd".
std::string clip_name_of(const std::string& path);

}  // namespace engine::audio
