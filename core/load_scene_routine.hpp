#pragma once
#include <functional>
#include <string>

#include "engine/core/routine.hpp"

// Loads a scene asynchronously with its activation held, logging the progress each frame,
// and lets it take over once the load has reached 0.9:
// "about to <name> load!", "loading 0.00" ..., "<name> loaded!!".
// A load that fails logs "scene <name> cannot be loaded: <why>", calls `on_failed` and ends.
engine::Routine LoadSceneRoutine(std::string name, std::function<void()> on_failed = nullptr);
