#pragma once
#include <string>

#include "engine/core/routine.hpp"

// Loads a scene asynchronously with its activation held, logging the progress each frame,
// and lets it take over once the load has reached 0.9:
// "about to <name> load!", "loading 0.00" ..., "<name> loaded!!".
engine::Routine LoadSceneRoutine(std::string name);
