/*
 * Exposes AudioSource to the type registry as six named properties, each a getter and setter pair
 * that forwards to the component's own methods, so writing a property has the same effect as the
 * matching call.
 */
#include "engine/audio/register_types.hpp"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip_codec.hpp"
#include "engine/core/registry.hpp"

namespace engine::audio {

void register_types(TypeRegistry& registry) {
  using ClipPtr = std::shared_ptr<Clip>;
  // The clip getter casts const away because the property's pointer type is non-const; the result
  // still shares ownership of the same clip. Writing false to "playing" calls pause(), not a stop.
  registry.add<AudioSource>("AudioSource")
      .property<ClipPtr>(
          "clip", [](AudioSource& s) { return std::const_pointer_cast<Clip>(s.clip()); },
          [](AudioSource& s, ClipPtr clip) { s.set_clip(std::move(clip)); })
      .property<bool>(
          "playing", [](AudioSource& s) { return s.is_playing(); },
          [](AudioSource& s, bool play) { play ? s.play() : s.pause(); })
      .property<bool>(
          "loop", [](AudioSource& s) { return s.loop(); }, [](AudioSource& s, bool loop) { s.set_loop(loop); })
      .property<float>(
          "volume", [](AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.set_volume(v); })
      .property<bool>(
          "mute", [](AudioSource& s) { return s.mute(); }, [](AudioSource& s, bool mute) { s.set_mute(mute); })
      .property<std::uint64_t>(
          "position", [](AudioSource& s) { return s.position(); },
          [](AudioSource& s, std::uint64_t frames) { s.set_position(frames); });
}

}  // namespace engine::audio
