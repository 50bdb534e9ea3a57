#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::device {

struct DialogButton {
  std::string text;
  std::function<void()> action;
  // The name automation may press it by besides its text ("Digit_4").
  std::string name = {};
  // A key of a pad: pressing it runs its action and the dialog stays. Keys sit in a grid of
  // `Dialog::pad_columns` beside the message; the other buttons under the message.
  bool key = false;
};

// A native-style dialog: title, message, buttons in order, and what a dismissal does.
struct Dialog {
  std::string title;
  std::string message;
  std::vector<DialogButton> buttons;
  std::function<void()> on_dismiss;
  // A large line under the message, changed while the dialog is shown (what was typed).
  std::string detail = {};
  int pad_columns = 3;
};

using DialogId = std::uint64_t;

// Dialogs stack: the newest is the one shown.
DialogId show_dialog(Dialog dialog);
// Removes a dialog without running anything.
void close_dialog(DialogId id);
const Dialog* current_dialog();
// The dialog with `id` for changes while it is shown (its message, detail); null once closed.
Dialog* shown_dialog(DialogId id);
// Whether the dialog is still shown (anywhere in the stack).
bool dialog_open(DialogId id);
bool dialog_shown();
// Runs the action of the shown dialog's button with this text (or name), closing the dialog
// first unless the button is a key; false without such a button.
bool press_dialog_button(const std::string& text);
// The same for the button at `index` in the shown dialog's order.
bool press_dialog_button_at(std::size_t index);
// Closes the shown dialog and runs its dismiss action; false without a dialog.
bool dismiss_dialog();

enum class ToastLength { short_time, long_time };
struct Toast {
  std::string message;
  double until = 0;  // unscaled time at which it disappears
};
// Android-style toast, shown for 2 s (short) or 3.5 s (long) of unscaled time.
void show_toast(std::string message, ToastLength length = ToastLength::short_time);
std::optional<Toast> current_toast();

// Drops every dialog and toast (module stop, tests).
void clear_dialogs();
// Ends toasts whose time is up (called each frame by the module).
void expire_toasts(double now);

}  // namespace engine::device
