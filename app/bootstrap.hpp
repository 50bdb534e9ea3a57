#pragma once
// app: main(), the command line, the start of the engine modules and the registration of every
// type. Depends on every folder.
#include <memory>

#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"
#include "engine/modules/module_scope.hpp"

namespace app {

// Pictures, sound and video frames are large buffers that come and go with the scenes: each
// one is given back to the system when it is freed (call first thing in main).
void tune_allocator();

// Registers every component type the scene data may name.
void register_all_types();

// Starts every engine module for this run (window or headless, sound, network, ...), adds the
// app's sound commands and waits, and registers the app's scenes. The modules stop with the scope.
std::unique_ptr<engine::ModuleScope> start_modules(engine::Runtime& runtime, const engine::Config& config);

}  // namespace app
