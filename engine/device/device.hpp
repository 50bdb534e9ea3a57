#pragma once
// engine/device: paths, reachability, open URL, quit, screen, dialogs, toasts and permissions.
// Depends on engine/core, engine/store, engine/automation, engine/render and engine/input.
#include "engine/device/dialogs.hpp"
#include "engine/device/permissions.hpp"
#include "engine/device/services.hpp"

namespace engine {
class Runtime;
struct Config;
}

namespace engine::device {

// Reads the run's settings (offline, screen, permissions, headless), hooks the frame
// (permission answers, toast expiry) and adds the automation commands
// dialog, dialog_press, set_network and device.
void start(Runtime& runtime, const Config& config);
void stop();

}  // namespace engine::device
