#pragma once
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
