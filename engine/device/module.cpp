/*
 * Prepares the device services for a runtime and exposes them to automation. start puts the shared
 * device state back to what the configuration asks for, hooks the input phase, registers the
 * commands and installs the dialog overlay; stop takes the hook and overlay away and clears
 * dialogs and permissions. The commands read and change the same state as the app's own calls, so
 * a script presses the very dialog the user would see.
 */
#include "engine/automation/server.hpp"
#include "engine/core/config.hpp"
#include "engine/device/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/device.hpp"
#include "engine/device/dialog_overlay.hpp"
#include "engine/device/state.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_system.hpp"

namespace engine::device {
namespace {

struct Module {
  Runtime* runtime = nullptr;
  HookRef hook;
};

const Context::Key kModule{"device"};

// A dialog hides a toast from the reply, and null means neither is shown. For a dialog, entry i of
// buttons, button_names and button_rects describes the same button; a button without a name
// reports its text instead.
Json dialog_json() {
  if (const Dialog* d = current_dialog()) {
    Json buttons = Json::array(), names = Json::array(), rects = Json::array();
    const DialogLayout layout = layout_dialog(*d, render::screen_size());
    for (std::size_t i = 0; i < d->buttons.size(); ++i) {
      const DialogButton& b = d->buttons[i];
      const Rect& r = layout.buttons[i];
      buttons.push_back(b.text);
      names.push_back(b.name.empty() ? b.text : b.name);
      rects.push_back({r.x, r.y, r.w, r.h});
    }
    return {{"kind", "dialog"}, {"title", d->title},        {"message", d->message}, {"buttons", buttons},
            {"detail", d->detail}, {"button_names", names}, {"button_rects", rects}};
  }
  if (auto t = current_toast()) {
    return {{"kind", "toast"}, {"title", ""}, {"message", t->message}, {"buttons", Json::array()}};
  }
  return nullptr;
}

void add_commands() {
  using automation::CommandError;
  automation::add_command("dialog", [](const Json&, Json& reply) { reply["dialog"] = dialog_json(); });
  automation::add_command("dialog_press", [](const Json& req, Json&) {
    // dismiss is looked at first, so a request that sets it needs no button, and one that has both
    // only dismisses.
    if (req.value("dismiss", false)) {
      if (!dismiss_dialog()) throw CommandError("no dialog is shown");
      return;
    }
    const Json& button = automation::require(req, "button");
    if (!button.is_string()) throw CommandError("button must be a text");
    // Asked separately so that the caller can tell a missing dialog from a wrong button name.
    if (!current_dialog()) throw CommandError("no dialog is shown");
    if (!press_dialog_button(button.get<std::string>()))
      throw CommandError("the dialog has no button " + button.get<std::string>());
  });
  automation::add_command("set_network", [](const Json& req, Json&) {
    const Json& reachable = automation::require(req, "reachable");
    if (!reachable.is_boolean()) throw CommandError("reachable must be true or false");
    set_reachable(reachable.get<bool>());
  });
  automation::add_command("device", [](const Json&, Json& reply) {
    reply["opened_urls"] = opened_urls();
    reply["quit_requested"] = quit_requested();
    reply["reachable"] = is_reachable();
    reply["screen"] = {{"width", screen_width()}, {"height", screen_height()}, {"dpi", screen_dpi()},
                       {"orientation", screen_orientation()}};
    reply["keep_screen_on"] = keep_screen_on();
    reply["permission_requests"] = permission_requests();
  });
}

}  // namespace

void start(Runtime& runtime, const Config& config) {
  stop();
  // This state belongs to Runtime::current(), while the module below is kept in the runtime passed
  // in, so that runtime must already be the current one.
  auto& s = detail::state();
  s.reachable = !config.offline;
  s.headless = config.headless;
  s.opened_urls.clear();
  s.scanned_media.clear();
  s.quit_requested = false;
  // Zero removes an override, so screen_dpi reports the display's value again.
  s.dpi = 0;
  PermissionPolicy policy = PermissionPolicy::grant;
  if (!parse_permission_policy(config.permissions, policy))
    log::warning("device: unknown permission answer '" + config.permissions + "', granting");
  s.policy = policy;
  reset_permissions();
  clear_dialogs();
  Module& m = runtime.context().get<Module>(kModule);
  m.hook.remove();
  m.runtime = &runtime;
  // take_key_press runs only while a dialog is shown; otherwise the back press stays available to
  // the rest of the frame.
  m.hook = runtime.add_hook_ref(Phase::input, [] {
    // The back key cancels the shown dialog, as on the phone, and goes no further.
    if (dialog_shown() && input::take_key_press(input::Key::back)) dismiss_dialog();
    deliver_permission_answers();
    if (Runtime::exists()) expire_toasts(Runtime::current().time().unscaled_time);
  });
  add_commands();
  install_dialog_overlay();
}

void stop() {
  // With its runtime gone, the device's state has gone too.
  if (!Runtime::exists()) return;
  if (Module* m = Runtime::current().context().find<Module>(kModule)) {
    m->hook.remove();
    m->runtime = nullptr;
  }
  remove_dialog_overlay();
  clear_dialogs();
  reset_permissions();
}

}  // namespace engine::device
