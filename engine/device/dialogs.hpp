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
};

// A native-style dialog: title, message, buttons in order, and what a dismissal does.
struct Dialog {
  std::string title;
  std::string message;
  std::vector<DialogButton> buttons;
  std::function<void()> on_dismiss;
};

using DialogId = std::uint64_t;

// Dialogs stack: the newest is the one shown.
DialogId show_dialog(Dialog dialog);
// Removes a dialog without running anything.
void close_dialog(DialogId id);
const Dialog* current_dialog();
// Whether the dialog is still shown (anywhere in the stack).
bool dialog_open(DialogId id);
bool dialog_shown();
// Closes the shown dialog and runs the button's action; false without such a button.
bool press_dialog_button(const std::string& text);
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
