#pragma once
// What the platform does with things the app hands outside itself.
#include <filesystem>
#include <string>

namespace engine::device::detail {

// Opens a checked address outside the app: the desktop's opener (xdg-open, spawned without a
// shell), a new tab in the browser.
void open_in_browser(const std::string& url);

// A picture just saved in the gallery folder: nothing more on the desktop (the file is in the
// user's Pictures folder); the browser offers it as a download, where the file stays visible.
void hand_over_picture(const std::filesystem::path& file);

}  // namespace engine::device::detail
