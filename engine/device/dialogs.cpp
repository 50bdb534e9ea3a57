/*
 * Keeps the dialogs as a stack in the module's shared state, with the newest at the back, and a
 * single toast beside them. Presses and dismissals act on the back entry, while ids reach an entry
 * anywhere in the stack. Actions are copied out before they run, so they may open or close dialogs
 * themselves.
 */
#include "engine/device/dialogs.hpp"

#include <algorithm>

#include "engine/device/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/state.hpp"

namespace engine::device {

using detail::state;

DialogId show_dialog(Dialog dialog) {
  const DialogId id = state().next_dialog_id++;
  log::info("dialog: " + dialog.title + " | " + dialog.message);
  state().dialogs.push_back({id, std::move(dialog)});
  return id;
}

void close_dialog(DialogId id) {
  std::erase_if(state().dialogs, [id](const auto& d) { return d.id == id; });
}

// Points into the stack, so it should not be kept across a call that shows or closes a dialog.
const Dialog* current_dialog() { return state().dialogs.empty() ? nullptr : &state().dialogs.back().dialog; }

bool dialog_open(DialogId id) {
  return std::any_of(state().dialogs.begin(), state().dialogs.end(), [id](const auto& d) { return d.id == id; });
}

Dialog* shown_dialog(DialogId id) {
  for (auto& d : state().dialogs)
    if (d.id == id) return &d.dialog;
  return nullptr;
}

bool dialog_shown() { return !state().dialogs.empty(); }

bool press_dialog_button(const std::string& text) {
  if (state().dialogs.empty()) return false;
  const Dialog& d = state().dialogs.back().dialog;
  // Text is tried on all buttons before any name, so a button reading "4" wins over an earlier one
  // merely named "4". Unnamed buttons are left out of the second search, or an empty request would
  // match them.
  auto it = std::find_if(d.buttons.begin(), d.buttons.end(), [&](const DialogButton& b) { return b.text == text; });
  if (it == d.buttons.end())
    it = std::find_if(d.buttons.begin(), d.buttons.end(), [&](const DialogButton& b) { return !b.name.empty() && b.name == text; });
  if (it == d.buttons.end()) return false;
  return press_dialog_button_at(static_cast<std::size_t>(it - d.buttons.begin()));
}

bool press_dialog_button_at(std::size_t index) {
  if (state().dialogs.empty()) return false;
  const Dialog& d = state().dialogs.back().dialog;
  if (index >= d.buttons.size()) return false;
  const DialogButton& button = d.buttons[index];
  auto action = button.action;  // copied: the dialog may close before or while it runs
  // Copied for the log line below, because the pop destroys the button.
  const std::string text = button.text;
  // Popped before the action runs: a dialog opened by the action would otherwise be on top and be
  // removed instead.
  if (!button.key) state().dialogs.pop_back();
  log::info("dialog: pressed " + text);
  if (action) action();
  return true;
}

bool dismiss_dialog() {
  if (state().dialogs.empty()) return false;
  auto action = state().dialogs.back().dialog.on_dismiss;
  state().dialogs.pop_back();
  log::info("dialog: dismissed");
  if (action) action();
  return true;
}

void show_toast(std::string message, ToastLength length) {
  // Without a runtime the clock counts as 0, so the toast can still be stored.
  const double now = Runtime::exists() ? Runtime::current().time().unscaled_time : 0.0;
  const double shown_for = length == ToastLength::long_time ? 3.5 : 2.0;
  log::info("toast: " + message);
  // Replaces a toast still showing instead of queueing. A long one shown at 10 s lasts until 13.5
  // s.
  state().toast = Toast{std::move(message), now + shown_for};
}

std::optional<Toast> current_toast() { return state().toast; }

void clear_dialogs() {
  state().dialogs.clear();
  state().toast.reset();
}

void expire_toasts(double now) {
  if (state().toast && now >= state().toast->until) state().toast.reset();
}

}  // namespace engine::device
