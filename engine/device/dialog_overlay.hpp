#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/device/dialogs.hpp"

namespace engine::device {

// Where the parts of a dialog sit on a screen of `screen` pixels (top-left origin).
struct DialogLayout {
  Rect panel;
  Rect title;
  Rect message;
  Rect detail;                // empty unless the dialog has keys
  std::vector<Rect> buttons;  // in the dialog's button order
};
DialogLayout layout_dialog(const Dialog& dialog, Vec2 screen);
Rect layout_toast(Vec2 screen);

// Draws the shown dialog (or toast) over the scene and lets taps press its buttons.
// Needs the renderer; does nothing when it is not running.
void install_dialog_overlay();
void remove_dialog_overlay();

}  // namespace engine::device
