/*
 * Holds the single table that tells how to start and stop each module, with differing module
 * functions wrapped to fit one signature. ModuleScope walks it forwards to start and looks rows up
 * by enum value to stop. A row placed out of enum order would therefore pair a module with another
 * one's functions.
 */
#include "engine/modules/module_table.hpp"

#include "engine/anim/module.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/store.hpp"
#include "engine/tween/module.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/video/video_module.hpp"

namespace engine::detail {

namespace {
using M = Module;
using Options = ModuleOptions;
}  // namespace

const std::array<ModuleEntry, kModuleCount>& module_table() {
  // Built on the first call and shared from then on. The lambdas capture nothing, which lets them
  // convert to the plain function pointers of ModuleEntry; what a start needs has to come in as a
  // parameter.
  static const std::array<ModuleEntry, kModuleCount> table = {{
      {M::render, "render", {},
       [](Runtime& r, const Config& c, const Options&) { return render::start(r, c); },
       [](Runtime&) { render::stop(); }},
      // Window events come through the video subsystem that rendering opens.
      {M::input, "input", {M::render},
       [](Runtime& r, const Config& c, const Options&) {
         // There is no result to pass on, so true makes the scope count the module as held. Only
         // the render row can report a failed start.
         input::start(r, c);
         return true;
       },
       [](Runtime&) { input::stop(); }},
      {M::ui, "ui", {M::render, M::input},
       [](Runtime& r, const Config& c, const Options&) {
         ui::start(r, c);
         return true;
       },
       [](Runtime&) { ui::stop(); }},
      {M::tween, "tween", {},
       [](Runtime& r, const Config&, const Options&) {
         tween::start(r);
         return true;
       },
       [](Runtime&) { tween::stop(); }},
      {M::anim, "anim", {},
       [](Runtime& r, const Config&, const Options&) {
         anim::start(r);
         return true;
       },
       [](Runtime&) { anim::stop(); }},
      {M::audio, "audio", {},
       [](Runtime& r, const Config& c, const Options&) {
         audio::start(r, c);
         return true;
       },
       [](Runtime& r) { audio::stop(r); }},
      {M::net, "net", {},
       [](Runtime& r, const Config&, const Options& o) {
         // The one row that reads ModuleOptions.
         net::start(r, o.net);
         return true;
       },
       [](Runtime&) { net::stop(); }},
      {M::store, "store", {},
       [](Runtime& r, const Config& c, const Options&) {
         store::start(r, c.data_dir);
         return true;
       },
       [](Runtime&) { store::stop(); }},
      {M::device, "device", {},
       [](Runtime& r, const Config& c, const Options&) {
         device::start(r, c);
         return true;
       },
       [](Runtime&) { device::stop(); }},
      // Pictures go into textures, the sound through the mixer.
      {M::video, "video", {M::render, M::audio},
       [](Runtime& r, const Config& c, const Options&) {
         // As the last row, video is stopped first, while the renderer and the mixer it uses are
         // still up.
         video::start(r, c);
         return true;
       },
       [](Runtime& r) { video::stop(r); }},
  }};
  return table;
}

}  // namespace engine::detail
