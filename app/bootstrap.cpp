#include "app/bootstrap.hpp"

#include "core/register_types.hpp"
#include "device/register_types.hpp"
#include "games/games_types.hpp"

#include "app/scene_list.hpp"
#include "audio/audio_types.hpp"
#include "audio/sound_commands.hpp"
#include "content/book_state_controller.hpp"
#include "content/wadle_book.hpp"
#include "content/register_content_types.hpp"
#include "shell/shell_types.hpp"
#include "video/intro_video_controller.hpp"
#include "video/sound_toggle_setting_video.hpp"
#include "video/video_controller.hpp"

#include "engine/audio/audio_module.hpp"
#include "engine/anim/module.hpp"
#include "engine/automation/server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_system.hpp"
#include "engine/net/http.hpp"
#include "engine/package/package.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/store.hpp"
#include "engine/tween/module.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/video/video_module.hpp"
#include "video/video_types.hpp"

namespace app {

void register_all_types() {
  [[maybe_unused]] auto& registry = engine::TypeRegistry::global();
  // Each module registers its component types here, one call per module.
  // --- render / ui / input ---
  engine::ui::register_types();
  // --- tween / anim ---
  engine::anim::register_types(registry);
  // --- audio ---
  engine::audio::register_types(registry);
  register_audio_types(registry);
  // --- core / device ---
  register_core_types();
  register_device_types();
  // --- content ---
  register_content_types();
  BookState_Controller::register_type();
  WadleBook::register_type();
  // --- shell scenes ---
  shell::register_types();
  // --- game framework and volume games ---
  register_games_types();
  // --- video ---
  engine::video::register_types();
  register_video_types();
  IntroVideo_Controller::register_type();
  Video_Controller::register_type();
  SeekBarPointer::register_type();
  SoundToggleSetting_Video::register_type();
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
