#include "engine/audio/audio_module.hpp"

#include <array>
#include <filesystem>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip_codec.hpp"
#include "engine/audio/decoder.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

int frame_hook = 0;

std::string existing_clip_path(Resources& resources, const std::string& path) {
  if (resources.exists(path)) return path;
  if (std::filesystem::path(path).has_extension()) return {};
  for (const char* ext : {".ogg", ".wav"}) {
    if (resources.exists(path + ext)) return path + ext;
  }
  return {};
}

}  // namespace

void install_clip_loader(Resources& resources) {
  resources.set_loader<Clip>([](Resources& r, const std::string& path) -> std::shared_ptr<Clip> {
    if (!is_safe_relative_path(path)) {
      log::error("audio: refusing clip path '" + path + "'");
      return nullptr;
    }
    const std::string found = existing_clip_path(r, path);
    auto bytes = found.empty() ? std::nullopt : r.read_bytes(found);
    if (!bytes) {
      log::error("audio: clip not found: " + path);
      return nullptr;
    }
    std::string error;
    auto clip = decode_clip(*bytes, clip_name_of(found), error);
    if (!clip) {
      log::error("audio: cannot decode clip '" + found + "': " + error);
      return nullptr;
    }
    clip->set_path(path);
    return clip;
  });
}

void start(Runtime& runtime, const Config& config) {
  install_clip_loader(runtime.resources());
  Mixer& m = mixer();
  if (!config.headless) {
    std::string error;
    if (!m.open_device(error)) log::warning("audio: no sound device (" + error + "); sound runs on the null device");
  }
  if (frame_hook) runtime.remove_hook(frame_hook);
  // At the start of the frame, so a sound whose end falls in this frame's time is seen
  // as finished by this frame's updates.
  frame_hook = runtime.add_hook(Phase::input, [&runtime] {
    Mixer& mx = mixer();
    mx.advance(runtime.time().unscaled_delta);
    mx.collect();
  });
}

void register_types(TypeRegistry& registry) {
  using ClipPtr = std::shared_ptr<Clip>;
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

void stop(Runtime& runtime) {
  if (frame_hook) runtime.remove_hook(frame_hook);
  frame_hook = 0;
  mixer().close_device();
}

}  // namespace engine::audio
