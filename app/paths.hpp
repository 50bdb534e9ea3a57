#pragma once
#include "engine/core/config.hpp"

namespace app {

// Fills in the folders the command line left open: data dir from XDG, app data next to
// the binary, storage root from the user's Pictures folder.
void resolve_default_paths(engine::Config& config, const char* argv0);

}  // namespace app
