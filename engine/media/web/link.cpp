// The browser build links this module into the program: its start-up hands the module's
// functions to engine/audio (the desktop loads the module with dlopen instead).
#include <cstring>

#include "engine/audio/clip_decoding.hpp"
#include "engine/audio/web/linked_media.hpp"
#include "engine/video/stream_decoder.hpp"

extern "C" bool tobarin_media_decode_clip(const unsigned char* data, std::size_t size,
                                          engine::audio::DecodedClip* out);
extern "C" engine::video::StreamDecoder* tobarin_media_new_stream_decoder();

namespace {

void* lookup(const char* name) {
  if (std::strcmp(name, engine::audio::kDecodeClipFunction) == 0)
    return reinterpret_cast<void*>(&tobarin_media_decode_clip);
  if (std::strcmp(name, engine::video::kNewStreamDecoderFunction) == 0)
    return reinterpret_cast<void*>(&tobarin_media_new_stream_decoder);
  return nullptr;
}

[[maybe_unused]] const bool linked = (engine::audio::link_media(&lookup), true);

}  // namespace
