/*
 * Builds clips from decoded samples and derives clip names from paths.
 */
#include "engine/audio/clip.hpp"

#include <filesystem>

namespace engine::audio {

Clip::Clip(std::string name, std::vector<float> interleaved_stereo)
    : name_(std::move(name)), samples_(std::move(interleaved_stereo)) {
  // Drops an incomplete last frame: 7 floats become 6, which is three stereo frames.
  samples_.resize(samples_.size() - samples_.size() % kChannels);
}

std::string clip_name_of(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

}  // namespace engine::audio
