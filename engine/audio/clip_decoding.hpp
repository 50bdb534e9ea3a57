#pragma once
// What the media module hands back for one encoded sound file (no FFmpeg types).
#include <cstddef>
#include <string>
#include <vector>

namespace engine::audio {

// The tag of a sound file that holds the words spoken in it.
inline constexpr const char* kCaptionTag = "CAPTION";

struct DecodedClip {
  std::vector<float> samples;  // interleaved stereo at the mixer's rate
  std::string caption;         // the file's kCaptionTag, "" when it has none
  std::string error;           // why decoding failed
};

// The module's clip decoder: true and `out` filled, or false and out.error set.
using DecodeClipFunction = bool (*)(const unsigned char* data, std::size_t size, DecodedClip* out);
inline constexpr const char* kDecodeClipFunction = "tobarin_media_decode_clip";

}  // namespace engine::audio
