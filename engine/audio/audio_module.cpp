#include "engine/audio/audio_module.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip_codec.hpp"
#include "engine/audio/decoder.hpp"
#include "engine/audio/log.hpp"
#include "engine/audio/media_library.hpp"
#include "engine/audio/mixer.hpp"

namespace engine::audio {
namespace {

std::string existing_clip_path(Resources& resources, const std::string& path) {
  if (resources.exists(path)) return path;
  if (std::filesystem::path(path).has_extension()) return {};
  for (const char* ext : {".ogg", ".wav"}) {
    if (resources.exists(path + ext)) return path + ext;
  }
  return {};
}

// The clip asked for as `path`, decoded from the bytes of the file `found` (any thread).
std::shared_ptr<Clip> clip_from_bytes(const std::string& path, const std::string& found,
                                      const std::vector<unsigned char>& bytes) {
  std::string error;
  auto clip = decode_clip(bytes, clip_name_of(found), error);
  if (!clip) {
    log::error("audio: cannot decode clip '" + found + "': " + error);
    return nullptr;
  }
  clip->set_path(path);
  return clip;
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
    return clip_from_bytes(path, found, *bytes);
  });
  // Decoding the clips a scene names can run on a loading worker, ahead of the scene's build.
  for (const char* ext : {".ogg", ".wav"})
    resources.set_preparer<Clip>(
        ext, [](const std::string& path, const std::string& found, const std::vector<unsigned char>& bytes) {
          return std::static_pointer_cast<void>(clip_from_bytes(path, found, bytes));
        });
}

namespace {

// The sound device opens once the first frame is out (driver start-up can take a tenth of a
// second, which the first picture should not wait for); until then the null device plays. It
// opens on the main thread, as SDL's audio set-up must on some platforms (the browser's sound
// belongs to the page's thread).
struct DeviceOpening {
  bool wanted = false;

  void open() {
    wanted = false;
    std::string error;
    if (!mixer().open_device(error))
      log::warning("audio: no sound device (" + error + "); sound runs on the null device");
  }
};

struct Module {
  int hook = 0;
  DeviceOpening opening;

  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
};

const Context::Key kModule{"audio"};

}  // namespace

void start(Runtime& runtime, const Config& config) {
  install_clip_loader(runtime.resources());
  Module& m = runtime.context().get<Module>(kModule);
  m.opening.wanted = !config.headless && !mixer().has_device();
  if (m.hook) runtime.remove_hook(m.hook);
  // At the start of the frame, so a sound whose end falls in this frame's time is seen
  // as finished by this frame's updates.
  m.hook = runtime.add_hook(Phase::input, [&runtime, &m] {
    DeviceOpening& o = m.opening;
    // The frame counter already counts this frame: 1 is the first frame, which the null device plays.
    if (o.wanted && runtime.time().frame > 1) o.open();
    // The decoders' module too loads behind the first frame (a decode before waits for it).
    if (runtime.time().frame > 1) start_loading_media();
    Mixer& mx = mixer();
    mx.advance(runtime.time().unscaled_delta);
    mx.collect();
  });
}

void stop(Runtime& runtime) {
  if (Module* m = runtime.context().find<Module>(kModule)) {
    if (m->hook) runtime.remove_hook(m->hook);
    m->hook = 0;
    m->opening.wanted = false;
  }
  mixer().close_device();
}

}  // namespace engine::audio
