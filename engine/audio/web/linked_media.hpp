#pragma once
// The media module linked into the program instead of loaded (the browser has no dlopen): as
// the program starts, the module hands over its lookup, and media_function() answers from it.

namespace engine::audio {

// The module's function `name`, or nullptr.
using MediaLookup = void* (*)(const char* name);

void link_media(MediaLookup lookup);

}  // namespace engine::audio
