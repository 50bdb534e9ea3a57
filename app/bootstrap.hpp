#pragma once
#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"

namespace app {

// Registers every component type the scene data may name.
void register_all_types();

// Starts the engine modules for this run (window or headless, sound, network, ...)
// and registers the app's scenes. Each module adds its own line here.
void start_modules(engine::Runtime& runtime, const engine::Config& config);
void stop_modules(engine::Runtime& runtime);

}  // namespace app
