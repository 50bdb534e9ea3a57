/*
 * Answers media function lookups through one function pointer that link_media() stores; while none
 * is stored, media_function() returns nullptr with the reason in `error`, and
 * start_loading_media() has nothing to do.
 */
#include "engine/audio/web/linked_media.hpp"

#include <atomic>
#include <string>

#include "engine/audio/media_library.hpp"

namespace engine::audio {
namespace {

// Set during static initialisation, before any thread could ask.
std::atomic<MediaLookup> linked{nullptr};

}  // namespace

void link_media(MediaLookup lookup) { linked.store(lookup); }

void start_loading_media() {}

void* media_function(const char* name, std::string& error) {
  const MediaLookup lookup = linked.load();
  if (!lookup) {
    error = "the media module is not linked into the program";
    return nullptr;
  }
  void* found = lookup(name);
  if (!found) error = "the media module has no " + std::string(name);
  return found;
}

}  // namespace engine::audio
