#pragma once
// engine/store: the preference store (one atomically written file) and the value store (JSON).
// Depends on engine/core.
#include <filesystem>

#include "engine/store/preferences.hpp"
#include "engine/store/value_store.hpp"

namespace engine {
class Runtime;
}

namespace engine::store {

// File name of the preferences inside the data folder.
inline constexpr const char* kPreferencesFile = "preferences.json";

// The module: the app's preference store in `data_dir`, flushed at the end of every frame
// in which it changed and when the module stops.
void start(Runtime& runtime, const std::filesystem::path& data_dir);
void stop();
bool started();
PreferenceStore& preferences();
ValueStore& values();
// Flushes the app's preferences when the module runs (quit calls this).
void flush();

}  // namespace engine::store
