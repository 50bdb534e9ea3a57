#pragma once

namespace app {

// Automation "sounds": every sound of the current pool with name, playing, loop, volume.
void add_sound_commands();

}  // namespace app
