/*
 * Brings the program from a parsed configuration to its first loaded scene. Both main functions
 * call register_all_types before start_modules, because start_modules ends by loading scene 0,
 * whose data may name any registered type. The resource root must be set by then too, since the
 * scene list is read through it. The returned scope keeps the modules running, so the caller holds
 * it while frames run and resets it before the runtime goes away.
 */
#include "app/bootstrap.hpp"

#include "app/scene_list.hpp"
#include "audio/register_types.hpp"
#include "audio/sound_commands.hpp"
#include "content/register_types.hpp"
#include "core/register_types.hpp"
#include "device/register_types.hpp"
#include "game/register_types.hpp"
#include "games/register_types.hpp"
#include "letters/register_types.hpp"
#include "shell/picture_files.hpp"
#include "shell/register_types.hpp"
#include "video/register_types.hpp"

#include "engine/anim/register_types.hpp"
#include "engine/audio/register_types.hpp"
#include "engine/automation/server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab_load.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/register_types.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/net/http.hpp"
#include "engine/package/package.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/texture_memory.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/video/register_types.hpp"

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
  letters::register_types(registry);
  video::register_types(registry);
}

std::unique_ptr<engine::ModuleScope> start_modules(engine::Runtime& runtime, const engine::Config& config) {
  using engine::Module;
  auto modules = std::make_unique<engine::ModuleScope>(
      runtime, config,
      std::initializer_list<Module>{Module::render, Module::input, Module::ui, Module::tween, Module::anim,
                                    Module::audio, Module::net, Module::store, Module::device, Module::video});
  // A missing renderer is only logged: start-up goes on, and the caller still gets a scope with
  // the other modules.
  if (!modules->holds(Module::render)) engine::log::error("render: no renderer; nothing will be drawn");
  RemoveStaleGalleryParts();
  add_sound_commands();
  // None of these five conditions captures anything; each asks a free or static function, so they
  // hold no pointer to the runtime or to the scope returned here.
  engine::automation::add_realtime_condition([] { return engine::net::transfers_in_flight(); });
  engine::automation::add_settle_condition([] { return engine::package::ObjectLoad::in_flight() > 0; });
  engine::automation::add_settle_condition([] { return engine::PrefabLoad::in_flight() > 0; });
  engine::automation::add_settle_condition([] { return engine::SceneLoadOperation::ahead_in_flight() > 0; });
  engine::automation::add_settle_condition([] { return engine::render::texture_memory::decodes_in_flight(); });
  // The first registered scene opens the app.
  if (register_scenes(runtime) > 0) runtime.scenes().load(0);
  // When register_scenes counts 0, no scene has been loaded, yet the modules are returned all the
  // same and the caller's loop runs.
  return modules;
}

}  // namespace app
