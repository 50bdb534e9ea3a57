#include "app/bootstrap.hpp"

#include "app/scene_list.hpp"
#include "audio/register_types.hpp"
#include "audio/sound_commands.hpp"
#include "content/register_types.hpp"
#include "core/register_types.hpp"
#include "device/register_types.hpp"
#include "game/register_types.hpp"
#include "games/register_types.hpp"
#include "shell/register_types.hpp"
#include "video/register_types.hpp"

#include "engine/anim/module.hpp"
#include "engine/anim/register_types.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/audio/register_types.hpp"
#include "engine/automation/server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/register_types.hpp"
#include "engine/net/http.hpp"
#include "engine/package/package.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/store.hpp"
#include "engine/tween/module.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/video/register_types.hpp"
#include "engine/video/video_module.hpp"

namespace app {

void register_all_types() {
  // One call per module, engine modules first; a base type comes before the types on it.
  auto& registry = engine::TypeRegistry::global();
  engine::render::register_types(registry);
  engine::input::register_types(registry);
  engine::ui::register_types(registry);
  engine::anim::register_types(registry);
  engine::audio::register_types(registry);
  engine::video::register_types(registry);
  audio::register_types(registry);
  core::register_types(registry);
  device::register_types(registry);
  content::register_types(registry);
  shell::register_types(registry);
  game::register_types(registry);
  games::register_types(registry);
  video::register_types(registry);
}

void start_modules([[maybe_unused]] engine::Runtime& runtime, [[maybe_unused]] const engine::Config& config) {
  // Each engine module starts here, one call per module, in this order.
  // --- render / ui / input ---
  if (!engine::render::init(runtime, config)) engine::log::error("render: no renderer; nothing will be drawn");
  engine::input::init(runtime, config);
  engine::ui::init(runtime, config);
  // --- tween / anim ---
  engine::tween::start(runtime);
  engine::anim::start(runtime);
  // --- audio ---
  engine::audio::start(runtime, config);
  add_sound_commands();
  // --- net / store / device ---
  engine::net::start(runtime);
  engine::automation::add_realtime_condition([] { return engine::net::transfers_in_flight(); });
  engine::store::start(runtime, config.data_dir);
  engine::device::start(runtime, config);
  // --- package ---
  engine::automation::add_realtime_condition([] { return engine::package::ObjectLoad::in_flight() > 0; });
  // --- video ---
  engine::video::start(runtime, config);
  // --- app scenes ---
  // The first registered scene opens the app.
  if (register_scenes(runtime) > 0) runtime.scenes().load(0);
}

void stop_modules([[maybe_unused]] engine::Runtime& runtime) {
  // Modules stop in reverse order.
  // --- video ---
  engine::video::stop(runtime);
  // --- audio ---
  engine::audio::stop(runtime);
  // --- net / store / device ---
  engine::device::stop();
  engine::store::stop();
  engine::net::stop();
  // --- tween / anim ---
  engine::anim::stop();
  engine::tween::stop();
  // --- render / ui / input ---
  engine::ui::stop();
  engine::input::stop();
  engine::render::stop();
}

}  // namespace app
