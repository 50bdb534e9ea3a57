#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/audio/clip_decoding.hpp"

namespace engine::audio {

// Decodes an encoded sound file held in memory (WAV, OGG Vorbis and whatever else
// FFmpeg reads, in the media module) into a clip at the mixer's rate. On failure returns
// nullptr and puts the reason into `error`. The file's kCaptionTag becomes the clip's caption.
std::shared_ptr<Clip> decode_clip(const std::vector<unsigned char>& bytes, std::string name,
                                  std::string& error);

// The same for a file on disk; the clip is named after the file.
std::shared_ptr<Clip> decode_clip_file(const std::filesystem::path& file, std::string& error);

}  // namespace engine::audio
