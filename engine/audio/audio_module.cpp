#include "engine/audio/audio_module.hpp"

#include <array>
#include <chrono>
#include <filesystem>
#include <future>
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

namespace {

// The sound device opens on a thread of its own once the first frame is out (driver start-up
// can take a tenth of a second); until it is there the null device plays.
struct DeviceOpening {
  bool wanted = false;
  std::future<std::pair<std::uint32_t, std::string>> result;

  void begin() {
    wanted = false;
    result = std::async(std::launch::async, [] {
      std::string error;
      const std::uint32_t id = mixer().open_paused_device(error);
      return std::make_pair(id, error);
    });
  }
  // Switches to the device once it is open (`wait`: however long that takes).
  void finish(bool wait) {
    if (!result.valid()) return;
    if (!wait && result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const auto [id, error] = result.get();
    if (id != 0) mixer().adopt_device(id);
    else log::warning("audio: no sound device (" + error + "); sound runs on the null device");
  }
};

struct Module {
  int hook = 0;
  DeviceOpening opening;

  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  // Gone with its runtime: a device still opening is waited for and handed to the mixer.
  ~Module() { opening.finish(true); }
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
    if (o.wanted && runtime.time().frame > 1) o.begin();
    // The decoders' module too loads behind the first frame (a decode before waits for it).
    if (runtime.time().frame > 1) start_loading_media();
    o.finish(false);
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
    m->opening.finish(true);
  }
  mixer().close_device();
}

}  // namespace engine::audio
