/*
 * Hands encoded bytes to a function looked up in the media module at run time and wraps the
 * samples it returns in a Clip; the file variant adds only reading and naming.
 */
#include "engine/audio/decoder.hpp"

#include "engine/audio/clip_decoding.hpp"
#include "engine/audio/media_library.hpp"
#include "engine/core/file_read.hpp"

namespace engine::audio {

std::shared_ptr<Clip> decode_clip(const std::vector<unsigned char>& bytes, std::string name, std::string& error) {
  if (bytes.empty()) {
    error = "empty file";
    return nullptr;
  }
  // The lookup can block while the module loads; on null it has already put the reason into
  // `error`.
  auto decode = reinterpret_cast<DecodeClipFunction>(media_function(kDecodeClipFunction, error));
  if (!decode) return nullptr;
  DecodedClip decoded;
  if (!decode(bytes.data(), bytes.size(), &decoded)) {
    error = std::move(decoded.error);
    return nullptr;
  }
  if (decoded.samples.empty()) {
    error = "no sound in the file";
    return nullptr;
  }
  auto clip = std::make_shared<Clip>(std::move(name), std::move(decoded.samples));
  clip->set_caption(std::move(decoded.caption));
  return clip;
}

std::shared_ptr<Clip> decode_clip_file(const std::filesystem::path& file, std::string& error) {
  auto read = read_binary_file(file);
  if (!read.ok()) {
    error = "cannot read " + file.string() + ": " + read.error;
    return nullptr;
  }
  // stem() drops only the last extension: "a/star.take.ogg" gives the name "star.take".
  auto clip = decode_clip(read.bytes, file.stem().string(), error);
  if (clip) clip->set_path(file.string());
  return clip;
}

}  // namespace engine::audio
